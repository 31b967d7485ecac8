// Desktop play in a real window, event by event as SDL delivers them: the touch-only controls
// hide under the mouse and keys and come back with a finger; a key rebound in the settings
// plays in the next level; a game controller (SDL's virtual one) is plugged in, plays a level
// and is unplugged; the menus work on the keys and a controller with the focus drawn (in a colour
// of its own that stands out from the page); losing the
// focus pauses; closing the window during a level saves and is over well within a second.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_check.hpp"
#include "engine/ui/rect_transform.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/register_game.hpp"
#include "pixels.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/ui_painter.hpp"
#include "present/window_loop.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The tests play the installed game through a real presenter: input is pushed into SDL's event
// queue or set on a virtual joystick, stepped frames carry it into the runtime, and the outcome is
// read from game objects, stored preferences or the pixels of a captured picture. SetUp starts
// from an empty data directory, then level or menu sets preferences and loads a scene. Input takes
// effect only once frames run; click, tap and the controller helpers step them, while push and
// window_event leave that to the caller.
class DesktopPlay : public ::testing::Test {
protected:
    // The same path serves every test of the fixture, so they must run one after another: each
    // SetUp deletes what is there.
    fs::path data = fs::path(WS_BINARY_DIR) / "data" / "desktop_play";
    // Declared before the presenter, so if close() was not reached the presenter is still
    // destroyed first.
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<present::Presenter> presenter;

    void SetUp() override {
        // Deleted here and not in open(), so that close() followed by open() within a test is a
        // new launch that keeps the stored data.
        fs::remove_all(data);
        open();
    }
    void open() {
        rt = std::make_unique<Runtime>(RuntimeConfig{.data_dir = data, .log_echo = false});
        game::install_game(*rt);
        std::string error;
        presenter = present::Presenter::open(*rt, {}, error);
        ASSERT_TRUE(presenter) << error;
    }
    // The presenter was opened on the runtime, so it goes first. Afterwards rt is null, which
    // tells TearDown that nothing is left to close.
    void close() {
        presenter.reset();
        rt->shutdown();
        rt.reset();
    }
    void TearDown() override {
        // Covers a test that ended with the controller still plugged in. It is closed before it is
        // detached, and both happen while the presenter is still open.
        if (pad) {
            SDL_JoystickClose(pad);
            SDL_JoystickDetachVirtual(pad_index);
        }
        if (rt) close();
    }
    // Each step is a sixtieth of a second of game time, so 30 frames are half a second. A failed
    // assertion leaves only this helper, not the test that called it.
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(present::step_window_frame(*presenter, *rt, 1.0 / 60));
    }
    void level() {
        // The preferences and the static level number are set before the load, so the scene starts
        // with them.
        rt->prefs().set_int("TutFirstLevel", 1);
        rt->prefs().set_int("TutSecondLevel", 1);
        game::GameManager::level_no = 3;
        rt->scenes().load("1");
        frames(5);
    }
    void menu() {
        rt->prefs().set_int("consent", 1);
        rt->prefs().set_int("PlayerConsent", 1);
        rt->scenes().load("main_menu");
        frames(5);
    }
    void start() {
        click(centre_of("*/start_the_game"));
        // Asserted because the tests rely on game time running from here on: with it stopped,
        // walking and jumping could not be checked.
        ASSERT_EQ(rt->time().time_scale(), 1.0f);
    }
    game::InGameGUI& gui() { return *rt->find_of_type<game::InGameGUI>(); }
    // The event is taken by value and SDL copies it into its queue, so a caller may change its own
    // event and push it again. SDL returns 1 when the event was queued, 0 when it was filtered out
    // and a negative number on failure.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Canvas y counts up from the bottom and window y down from the top, so canvas y 700 becomes
    // window y 20. This holds for a window 720 points high.
    static SDL_Point window_point(Vec2 canvas) { return {int(canvas.x), 720 - int(canvas.y)}; }
    Vec2 centre_of(const char* path) {
        GameObject* o = rt->find_path(path);
        EXPECT_TRUE(o && o->active_in_hierarchy()) << path;
        // A missing object has already failed the check above; the zero only avoids reading
        // through a null pointer.
        return o ? o->get<RectTransform>()->canvas_rect().center() : Vec2(0);
    }
    void click(Vec2 canvas) {
        const SDL_Point at = window_point(canvas);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
        push(e);
        // Frames run between press and release so that the two arrive in different frames. The
        // release reuses the event and so keeps the button and the position.
        frames(2);
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        frames(2);
    }
    void tap(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        // Only the scancode is filled in, so the game must know the key by its place on the
        // keyboard and not by its keycode.
        e.key.keysym.scancode = code;
        push(e);
        frames(1);
        e.type = SDL_KEYUP;
        push(e);
        frames(1);
    }
    void window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // The event carries the window's id, as a real one from SDL would.
        e.window.windowID = SDL_GetWindowID(presenter->window().sdl());
        push(e);
    }
    // Pixels of the picture inside a canvas rectangle close to `colour`.
    int ink(const Rect& r, Rgb colour, int tolerance = 40) {
        // The picture is captured anew on each call, so frames must run between an input and the
        // count meant to show its effect.
        present::Image img = presenter->capture();
        int n = 0;
        for (int y = int(r.min.y); y < int(r.max.y); ++y)
            for (int x = int(r.min.x); x < int(r.max.x); ++x) {
                // The picture's rows run from the top: canvas y 0 is row 719.
                const Rgb p = rgb_at(img, x, 719 - y);
                // Adds 1 when all three channels are within the tolerance. With the default of 40,
                // a red of 178 accepts 139 to 217.
                n += std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance && std::abs(p.b - colour.b) < tolerance;
            }
        return n;
    }
    // There is no check for a missing object, so the path must exist in the loaded scene.
    Rect rect_of(const char* path) { return rt->find_path(path)->get<RectTransform>()->canvas_rect(); }

    // SDL's virtual game controller, plugged in and out as a real one is.
    SDL_Joystick* pad = nullptr;
    int pad_index = -1;
    void plug_pad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Full counts of axes and buttons let the helpers below use SDL's controller constants
        // directly as joystick indices.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        pad_index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(pad_index, 0) << SDL_GetError();
        // The test needs a joystick handle of its own, because SDL sets virtual buttons and axes
        // through one.
        pad = SDL_JoystickOpen(pad_index);
        ASSERT_TRUE(pad) << SDL_GetError();
        frames(3);
    }
    void unplug_pad() {
        SDL_JoystickClose(pad);
        // Cleared right after closing, so TearDown cannot close it a second time even if the
        // detach below fails.
        pad = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(pad_index), 0) << SDL_GetError();
        frames(3);
    }
    void button(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0), 0) << SDL_GetError();
        // Setting the state alone sends nothing to the game; the frames let SDL notice the change
        // and pass it on.
        frames(2);
    }
    void axis(SDL_GameControllerAxis a, Sint16 v) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, a, v), 0) << SDL_GetError();
        frames(2);
    }
};

TEST_F(DesktopPlay, TheTouchOnlyControlsHideUnderTheMouseAndKeysAndComeBackWithAFinger) {
    level();
    start();
    EXPECT_EQ(rt->input().device(), InputDevice::mouse_keyboard) << "a window is a desktop";
    // Measured once and used throughout, since the button is only hidden and keeps its place.
    const Rect fire = rect_of("*/FireButton");
    const Rgb fire_red{178, 38, 25};  // the FIRE button's colour as drawn over the view
    // The limits here and below, under 200 and over 2000, lie far apart so that a few pixels of a
    // similar colour in the view cannot decide the result.
    EXPECT_LT(ink(fire, fire_red), 200) << "FIRE is not drawn";
    EXPECT_TRUE(rt->find_path("*/FireButton")->active_in_hierarchy()) << "only hidden: the level's steps still switch it";
    EXPECT_EQ(rt->ui_events().hit_test(fire.center()), nullptr) << "nor pressed";

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Finger positions are fractions of the window, so this touch lands in the middle.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    push(finger);
    frames(2);
    EXPECT_EQ(rt->input().device(), InputDevice::touch);
    EXPECT_GT(ink(fire, fire_red), 2000) << "FIRE is back";
    EXPECT_EQ(rt->ui_events().hit_test(fire.center()), rt->find_path("*/FireButton"));

    // A mouse that moves, not one a finger makes up, hides them again.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL marks mouse events made from touches with a special id; 0 is not that id, so this counts
    // as a real mouse.
    motion.motion.which = 0;
    motion.motion.xrel = 12;
    push(motion);
    frames(2);
    EXPECT_EQ(rt->input().device(), InputDevice::mouse_keyboard);
    EXPECT_LT(ink(fire, fire_red), 200);
}

TEST_F(DesktopPlay, AKeyReboundInTheSettingsJumpsInTheNextLevel) {
    menu();
    click(centre_of("*/setting_btn_pressed"));
    click(centre_of("*/tab_settings_keys"));
    ASSERT_TRUE(rt->find_path("*/settings_keys")->active_in_hierarchy());
    click(centre_of("*/key_jump_0"));
    ASSERT_TRUE(rt->find_path("*/key_prompt")->active_in_hierarchy()) << "waiting for a key";
    tap(SDL_SCANCODE_J);
    EXPECT_FALSE(rt->find_path("*/key_prompt")->active_in_hierarchy());
    // The value holds two entries: the first took the new key, the second has none.
    EXPECT_EQ(rt->prefs().get_string("key_jump"), "j,none");
    // The next launch has it; its level jumps on J and no more on Space.
    close();
    open();
    level();
    start();
    fps::PlayerWalker& walker = *rt->find_of_type<fps::PlayerWalker>();
    // Half a second to come to rest on the ground; otherwise "grounded" after the Space key would
    // prove nothing.
    frames(30);
    // Space is tried first, because after J the player is in the air.
    tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(walker.grounded()) << "Space jumps no more";
    tap(SDL_SCANCODE_J);
    EXPECT_FALSE(walker.grounded()) << "J jumps";
}

TEST_F(DesktopPlay, AGameControllerIsPluggedInPlaysALevelAndIsUnplugged) {
    // Both are stored before the level loads. The air strikes give the shoulder button something
    // to use up, and with auto-shoot off a drop in rounds can only come from the trigger.
    rt->prefs().set_int("air_strike_count", 2);
    rt->prefs().set_int("AutoShoot", 0);
    level();
    start();
    plug_pad();
    ASSERT_TRUE(pad);
    ASSERT_TRUE(rt->input().pad_connected()) << "plugged in while playing";
    EXPECT_EQ(rt->input().pad_name(), "Test Pad");
    GameObject& body = *rt->find_path("Player");
    fps::PlayerController& player = *gui().manager_script->MyPlayer;
    const Vec3 from = body.transform().position();
    const float yaw = player.mouse_look->yaw();
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    // Both sticks stay pushed for half a second, long enough for a walk of over 1 unit and a turn
    // of over 20 degrees.
    frames(30);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    // Checked after the sticks are back at the centre: the last device used stays current without
    // further input.
    EXPECT_EQ(rt->input().device(), InputDevice::gamepad);
    EXPECT_GT(glm::length(body.transform().position() - from), 1.0f) << "the left stick walks";
    EXPECT_GT(player.mouse_look->yaw(), yaw + 20) << "the right stick looks";

    fps::Weapon& gun = *player.weapon_set->current_weapon();
    const int rounds = gun.rounds;
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frames(10);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_LT(gun.rounds, rounds) << "the right trigger fires";
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(rt->find_of_type<fps::PlayerWalker>()->grounded()) << "A jumps";
    button(SDL_CONTROLLER_BUTTON_A, false);
    // A second to land from the jump before the next checks.
    frames(60);

    // Counts are read just before each press and compared afterwards, so the checks do not depend
    // on what the game starts with.
    const int medic = rt->prefs().get_int("medic_pack_count");
    player.take_damage(120);  // hurt enough for a medic kit (hits count half after the tutorial)
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    EXPECT_EQ(rt->prefs().get_int("medic_pack_count"), medic - 1) << "the left shoulder takes a medic kit";
    const int strikes = rt->prefs().get_int("air_strike_count");
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    EXPECT_EQ(rt->prefs().get_int("air_strike_count"), strikes - 1) << "the right shoulder calls the air strike";
    const int auto_shoot = rt->prefs().get_int("AutoShoot");
    button(SDL_CONTROLLER_BUTTON_Y, true);
    button(SDL_CONTROLLER_BUTTON_Y, false);
    EXPECT_NE(rt->prefs().get_int("AutoShoot"), auto_shoot) << "Y switches auto-shoot";
    const int slot = player.weapon_set->current_slot();
    button(SDL_CONTROLLER_BUTTON_X, true);
    button(SDL_CONTROLLER_BUTTON_X, false);
    // The change of gun is not expected at once; a second is allowed for it.
    frames(60);
    EXPECT_NE(player.weapon_set->current_slot(), slot) << "X takes the next gun";

    // Mode is 1 while paused and 0 in play, so Start must come before B for the resume to mean
    // anything.
    button(SDL_CONTROLLER_BUTTON_START, true);
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(gui().Mode, 1) << "Start pauses";
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(gui().Mode, 0) << "B resumes";

    unplug_pad();
    EXPECT_FALSE(rt->input().pad_connected()) << "unplugged";
}

TEST_F(DesktopPlay, TheMenusWorkOnTheKeysAndAControllerWithTheFocusDrawn) {
    menu();
    const Rect play = rect_of("*/play_btn_presssed");
    // The ring lies just outside the button.
    const Rect ring{play.min - Vec2(10), {play.max.x + 10, play.min.y - 2}};
    // The painter's colour runs from 0 to 1 and pixels from 0 to 255.
    const Rgb focus{int(present::UiPainter::kFocusColour.x * 255), int(present::UiPainter::kFocusColour.y * 255),
                    int(present::UiPainter::kFocusColour.z * 255)};
    // Counted before any key is pressed, so that similar colours already on the page are not taken
    // for the ring.
    const int before = ink(ring, focus);
    // Nothing has been focused by a key yet; the first press puts the focus on PLAY and does not
    // move past it.
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(rt->ui_events().navigator().focused(), rt->find_path("*/play_btn_presssed")->get<Selectable>());
    EXPECT_GT(ink(ring, focus), before + 300) << "the focus is drawn around PLAY";
    tap(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(rt->find_path("*/MapSelection")->active_in_hierarchy()) << "Enter pressed PLAY";
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(rt->find_path("*/main_menu_panel")->active_in_hierarchy()) << "Esc went back";
    EXPECT_FALSE(rt->find_path("*/MapSelection")->active_in_hierarchy());

    // A controller: the left stick moves the focus, A presses, B goes back.
    plug_pad();
    ASSERT_TRUE(pad);
    // The focus is put on PLAY by hand, so the stick starts from a known place whatever the steps
    // above left focused.
    ASSERT_TRUE(rt->ui_events().navigator().focus(*rt->find_path("*/play_btn_presssed")->get<Selectable>()));
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pulled towards the player: down
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Selectable* below = rt->ui_events().navigator().focused();
    ASSERT_NE(below, nullptr);
    EXPECT_NE(below, rt->find_path("*/play_btn_presssed")->get<Selectable>()) << "the stick moved the focus";
    // Canvas y grows upwards, so lower on the screen is a smaller y.
    EXPECT_LT(below->game_object().get<RectTransform>()->canvas_rect().center().y, play.center().y) << "down";
    ASSERT_TRUE(rt->ui_events().navigator().focus(*rt->find_path("*/play_btn_presssed")->get<Selectable>()));
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(rt->find_path("*/MapSelection")->active_in_hierarchy()) << "A pressed PLAY";
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(rt->find_path("*/main_menu_panel")->active_in_hierarchy()) << "B went back";
    unplug_pad();
}

// A map's level page marks its newest open level with a yellow glow: the keys' focus ring has a
// colour of its own, so it never reads as a second focus, and stands out from what lies under it.
TEST_F(DesktopPlay, TheFocusRingHasAColourNoMarkerUsesAndStandsOutFromWhatLiesUnderIt) {
    menu();
    click(centre_of("*/play_btn_presssed"));
    click(centre_of("*/MapSelected_0"));
    frames(60);  // the row brings its newest level to the middle
    ASSERT_TRUE(rt->find_path("*/LevelPanel_0")->active_in_hierarchy());
    const Vec4 c = present::UiPainter::kFocusColour;
    const Rgb focus{int(c.x * 255), int(c.y * 255), int(c.z * 255)};
    const Rect screen{{0, 0}, {1280, 720}};
    EXPECT_LT(ink(screen, focus), 20) << "nothing on the page, the glow included, has the ring's colour";
    // Taken once the row has come to rest, so that what differs in the later picture comes from
    // the focus.
    const present::Image before = presenter->capture();

    tap(SDL_SCANCODE_RIGHT);
    Selectable* focused = rt->ui_events().navigator().focused();
    ASSERT_NE(focused, nullptr);
    const std::string name = focused->game_object().name();
    const Rect r = focused->game_object().get<RectTransform>()->canvas_rect();
    EXPECT_GT(ink(screen, focus), 300) << "the ring is drawn around " << name;
    // Seen all round: every way out from the control's sides crosses a part of the ring (its
    // bright band or its dark edges, 0 to 12 pixels out) that stands out 3:1 from what lay there.
    const present::Image after = presenter->capture();
    auto colour = [](const present::Image& img, int x, int y) {
        const Rgb p = rgb_at(img, x, 719 - y);
        return Vec4(float(p.r) / 255, float(p.g) / 255, float(p.b) / 255, 1);
    };
    int ways = 0, unseen = 0;
    // Walks 13 pixels outwards from a point on the control's edge and keeps the strongest contrast
    // between the two pictures at the same pixel; 1 means no change. A way that would leave the
    // screen is dropped without being counted: from x 1275 to the right, it ends at the fifth
    // pixel.
    auto way = [&](int x, int y, int dx, int dy) {
        float best = 1;
        for (int d = 1; d <= 13; ++d) {
            const int px = x + dx * d, py = y + dy * d;
            if (px < 0 || py < 0 || px >= 1280 || py >= 720) return;
            best = std::max(best, layout::contrast(colour(after, px, py), colour(before, px, py)));
        }
        ++ways;
        unseen += best < 3;
    };
    // The 8 pixels beside each corner are left out: for a control from x 100 to 300, the ways
    // start at 108 to 291.
    for (int x = int(r.min.x) + 8; x < int(r.max.x) - 8; ++x) {
        way(x, int(r.max.y), 0, 1);
        way(x, int(r.min.y), 0, -1);
    }
    for (int y = int(r.min.y) + 8; y < int(r.max.y) - 8; ++y) {
        way(int(r.min.x), y, -1, 0);
        way(int(r.max.x), y, 1, 0);
    }
    // Without enough ways the next check would pass on nothing, for instance if nearly all of them
    // left the screen.
    ASSERT_GT(ways, 200);
    EXPECT_EQ(unseen, 0) << "of " << ways << " ways out from " << name;
}

TEST_F(DesktopPlay, VideoSettingsApplyAtOnceAndTheWindowReopensWhereItWas) {
    menu();
    Display& display = rt->display();
    EXPECT_TRUE(display.has_window());
    // A copy: changing it does nothing until display.change takes it.
    VideoSettings v = display.settings();
    v.width = 1024;
    v.height = 600;
    // Read again after the relaunch below, to show that this setting was stored too.
    v.frame_cap = 0;
    display.change(v);
    frames(3);
    EXPECT_EQ(presenter->window().point_width(), 1024) << "the window took the size on its next frame";
    EXPECT_EQ(presenter->window().point_height(), 600);
    // Moved through SDL directly, as when a player drags the window; the frames after it let the
    // presenter notice and store the place.
    SDL_SetWindowPosition(presenter->window().sdl(), 120, 90);
    frames(3);
    ASSERT_TRUE(display.placement());
    EXPECT_EQ(rt->prefs().get_int("window_placed_width"), 1024) << "the window's place is stored as it changes";
    // Read from the store and not assumed to be 120 and 90, since the desktop may adjust a
    // requested position.
    const int x = rt->prefs().get_int("window_x"), y = rt->prefs().get_int("window_y");
    // F11 goes through the settings, so it is stored like them.
    tap(SDL_SCANCODE_F11);
    EXPECT_TRUE(display.settings().fullscreen);
    EXPECT_EQ(rt->prefs().get_int("fullscreen"), 1);
    // Back to a window, so that the relaunch is checked with a size and a place of its own.
    tap(SDL_SCANCODE_F11);
    EXPECT_FALSE(presenter->window().fullscreen());
    // The next launch opens the window where and as it was.
    presenter.reset();
    rt->shutdown();
    rt.reset();
    rt = std::make_unique<Runtime>(RuntimeConfig{.data_dir = data, .log_echo = false});
    game::install_game(*rt);
    std::string error;
    // The fixture's open() passes an empty configuration, so the launch is written out here with
    // the one built from the stored display settings.
    presenter = present::Presenter::open(*rt, present::window_config(rt->display()), error);
    ASSERT_TRUE(presenter) << error;
    EXPECT_EQ(presenter->window().point_width(), 1024);
    const engine::WindowPlacement at = presenter->window().placement();
    EXPECT_NEAR(at.x, x, 2);
    EXPECT_NEAR(at.y, y, 2);
    EXPECT_EQ(rt->display().settings().frame_cap, 0);
    // A place on no screen there is now (a screen unplugged) opens centred instead.
    presenter.reset();
    present::WindowConfig off = present::window_config(rt->display());
    // Only the placement is replaced; the runtime stays open and just the presenter is made again.
    off.placement = engine::WindowPlacement{9000, 9000, 1024, 600};
    presenter = present::Presenter::open(*rt, off, error);
    ASSERT_TRUE(presenter) << error;
    // On a screen 1920 wide a centred window of 1024 starts at x 448, far from the 9000 asked for.
    EXPECT_LT(presenter->window().placement().x, 1920) << "on the screen";
}

TEST_F(DesktopPlay, LosingTheFocusPausesAndClosingDuringALevelSavesWithinASecond) {
    level();
    start();
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    EXPECT_EQ(gui().Mode, 1);
    EXPECT_TRUE(gui().pause_panel->active_in_hierarchy()) << "the pause panel shows";
    // Getting the focus back does not resume the game by itself; the Escape after it does.
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(gui().Mode, 0);

    tap(SDL_SCANCODE_V);  // the auto-shoot switch, stored at once
    const int auto_shoot = rt->prefs().get_int("AutoShoot");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The clock starts before the event is pushed, so the time covers leaving the loop, saving and
    // shutting down.
    const auto t0 = std::chrono::steady_clock::now();
    // Queued before the loop starts, because the loop runs until it is told to end.
    push(quit);
    present::run_window_loop(*presenter, *rt);
    close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(seconds, 1.0) << "from the close to the game's end";
    // A second runtime on the same directory, made only after the first has shut down, reads what
    // was really written. The default of -1 shows up if nothing was stored.
    Runtime again(RuntimeConfig{.data_dir = data, .log_echo = false});
    EXPECT_EQ(again.prefs().get_int("AutoShoot", -1), auto_shoot) << "what was played is saved";
}

}  // namespace
