// A level played with the window's mouse and keyboard, event by event as the window delivers
// them: the start panel shows its keys, START captures the pointer (the window goes relative),
// the mouse looks, W walks, the left button fires, the right button scopes, 2 and Q switch guns,
// Tab lets go, a click on the view takes it back, Esc pauses and resumes, focus loss lets go.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/register_game.hpp"
#include "present/presenter.hpp"
#include "present/screenshot.hpp"
#include "present/window_loop.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Plays one level by queueing SDL events and stepping the window loop, then reading the game's own
// objects to see what changed. An event has no effect until frames() runs, so each push is
// followed by at least one frame before anything is checked. The test is one continuous session:
// every phase starts from the state the last one left, such as the captured pointer or the gun in
// hand, so moving a phase can change what later ones find.
class LevelInput : public ::testing::Test {
protected:
    fs::path data = fs::path(WS_BINARY_DIR) / "data" / "level_input";
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<present::Presenter> presenter;
    game::InGameGUI* gui = nullptr;

    void SetUp() override {
        // Emptied before the Runtime is given the folder, so nothing left by an earlier run
        // reaches this one.
        fs::remove_all(data);
        rt = std::make_unique<Runtime>(RuntimeConfig{.data_dir = data, .log_echo = false});
        game::install_game(*rt);
        std::string error;
        presenter = present::Presenter::open(*rt, {}, error);
        ASSERT_TRUE(presenter) << error;
        // The click points and picture rows below are worked out for exactly this size.
        ASSERT_EQ(presenter->window().width(), 1280);
        ASSERT_EQ(presenter->window().height(), 720);
        // These values and the static level_no are set before the load, so the scene finds them in
        // place when it starts.
        rt->prefs().set_int("TutFirstLevel", 1);
        rt->prefs().set_int("TutSecondLevel", 1);
        game::GameManager::level_no = 3;
        rt->scenes().load("1");
        frames(5);
        gui = rt->find_of_type<game::InGameGUI>();
        ASSERT_TRUE(gui && gui->manager_script);
    }
    void frames(int n) {
        // Each step is passed 1/60 s, so frames(30) stands for half a second.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(present::step_window_frame(*presenter, *rt, 1.0 / 60));
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it, which
    // fails here too.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Window pixel of a canvas point (the window is the 1280 x 720 picture, y down).
    static SDL_Point window_point(Vec2 canvas) { return {int(canvas.x), 720 - int(canvas.y)}; }
    void button(Uint8 b, bool down, SDL_Point at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = b;
        e.button.x = at.x;
        e.button.y = at.y;
        push(e);
    }
    // The frames between press and release let the game see the button held before it goes up.
    void click(SDL_Point at, Uint8 b = SDL_BUTTON_LEFT) {
        button(b, true, at);
        frames(2);
        button(b, false, at);
        frames(2);
    }
    void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        push(e);
    }
    void tap(SDL_Scancode code) {
        key(code, true);
        frames(1);
        key(code, false);
        frames(1);
    }
    // A missing object records a failure and yields (0, 0), since a fatal assertion cannot be used
    // in a function that returns a value.
    Vec2 centre_of(const char* path) {
        GameObject* o = rt->find_path(path);
        EXPECT_TRUE(o && o->active_in_hierarchy()) << path;
        return o ? o->get<RectTransform>()->canvas_rect().center() : Vec2(0);
    }
    bool captured() {
        bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
        EXPECT_EQ(relative, rt->input().pointer_locked()) << "the window follows the game's capture";
        return rt->input().pointer_locked();
    }
};

TEST_F(LevelInput, APlayersMouseAndKeysReachTheLevel) {
    // The start panel lists the keys: its help line has ink of its colour.
    fs::path shot = fs::path(WS_BINARY_DIR) / "pictures" / "level_start_panel.png";
    std::string error;
    ASSERT_TRUE(presenter->screenshot(shot, error)) << error;
    present::Image img;
    ASSERT_TRUE(present::read_picture(shot, img, error)) << error;
    auto* help = rt->find_path("*/start_panel/keys_help/Text")->get<Text>();
    ASSERT_NE(help->text.find("TAB"), std::string::npos) << help->text;
    Rect r = help->game_object().get<RectTransform>()->canvas_rect();
    int ink = 0;
    for (int y = int(r.min.y); y < int(r.max.y); ++y)
        for (int x = int(r.min.x); x < int(r.max.x); ++x) {
            // Canvas y runs up and picture rows run down: canvas row 0 is picture row 719.
            const std::uint8_t* p = img.pixel(x, 720 - 1 - y);
            bool near = true;
            // Colour parts are scaled from 0..1 to 0..255, and red, green and blue must each be
            // within 40; blended glyph edges may miss this, so mainly solid strokes count.
            for (int i = 0; i < 3; ++i) near = near && std::abs(int(p[i]) - int(help->color[i] * 255)) < 40;
            ink += near;
        }
    EXPECT_GT(ink, 500) << "the help line is not drawn";

    click(window_point(centre_of("*/start_the_game")));
    ASSERT_EQ(rt->time().time_scale(), 1.0f);
    EXPECT_TRUE(captured()) << "play began";

    fps::PlayerController& player = *gui->manager_script->MyPlayer;
    fps::MouseLook& look = *player.mouse_look;
    const float yaw = look.yaw();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // Only the relative movement is filled in; the absolute position stays zero.
    motion.motion.xrel = 100;
    push(motion);
    frames(1);
    EXPECT_NEAR(look.yaw(), yaw + 100 * look.sensitivity, 0.5f);

    GameObject& body = *rt->find_path("Player");
    const Vec3 from = body.transform().position();
    const Vec3 ahead = body.transform().forward();
    key(SDL_SCANCODE_W, true);
    frames(30);
    key(SDL_SCANCODE_W, false);
    frames(1);
    // Projecting the movement on the starting forward direction leaves out sideways and vertical
    // drift.
    EXPECT_GT(glm::dot(body.transform().position() - from, ahead), 0.5f) << "W walks forward";

    fps::WeaponSet& guns = *player.weapon_set;
    const int rounds = guns.current_weapon()->rounds;
    button(SDL_BUTTON_LEFT, true, {640, 360});
    frames(10);
    button(SDL_BUTTON_LEFT, false, {640, 360});
    frames(1);
    // Any drop passes, so the number of shots fired in the ten held frames does not matter.
    EXPECT_LT(guns.current_weapon()->rounds, rounds) << "the left button fires";

    Camera* cam = Camera::main();
    const float hip = cam->field_of_view;
    click({640, 360}, SDL_BUTTON_RIGHT);
    EXPECT_LT(cam->field_of_view, hip) << "the right button scopes";
    click({640, 360}, SDL_BUTTON_RIGHT);
    // Exact equality: the second click must restore the very same field of view.
    EXPECT_EQ(cam->field_of_view, hip);

    tap(SDL_SCANCODE_2);
    // Slots count from zero, so key 2 selects slot 1.
    EXPECT_EQ(guns.current_slot(), 1);
    tap(SDL_SCANCODE_Q);
    EXPECT_EQ(guns.current_slot(), 0);

    tap(SDL_SCANCODE_TAB);
    EXPECT_FALSE(captured()) << "Tab lets go";
    // This is a window point, 110 pixels above the middle, not a canvas point.
    click({640, 250});
    EXPECT_TRUE(captured()) << "a click on the view";

    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_FALSE(captured()) << "paused";
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_TRUE(captured()) << "resumed";

    // Comes after the resume has captured the pointer again, so the release seen below is due to
    // this event.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    frames(1);
    EXPECT_FALSE(captured()) << "the window lost focus";
}

}  // namespace
