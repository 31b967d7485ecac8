// The window's mouse and keys as the engine sees them: finger 0 through its phases, positions in
// bottom-left screen pixels of the picture, keys, look axes, captured-pointer presses, and
// immediate-mode clicks on release.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "present/input_feeder.hpp"

namespace {

using namespace engine;

// Hand-made SDL events go through the feeder into a runtime's Input and Gui, and the tests read
// back touches, axes, keys and clicks; no window is opened. What happened in a frame (a press, a
// release, a movement) is read before rt.frame, which then moves the state on: a touch that began
// becomes stationary, and one that ended is gone. Tests therefore alternate feeding, checking and
// running a frame, and that order matters. Event positions are window points with y growing
// downwards.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so motion and button share memory: only the member that belongs to the
    // type is filled in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Adds the relative movement, which SDL reports apart from the position; yrel is positive
// downwards.
SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e = mouse(SDL_MOUSEMOTION, x, y);
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode is set, so keys have to be recognised by it and not by the key symbol.
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

class FeederTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 1280 x 1200 window, narrower than 4:3: the 1280 x 960 picture has 120-pixel bars
        // above and below.
        feeder.set_view(present::letterbox(1280, 1200), 1200, {1, 1});
        // Input and Gui get the size of the picture, not of the window; the bars belong to the
        // feeder's view alone.
        rt.input().set_screen_size({1280, 960});
        rt.gui().screen_size = {1280, 960};
    }
    void feed(const SDL_Event& e) { feeder.handle(e, rt.input(), rt.gui()); }
    Runtime rt{RuntimeConfig{.log_echo = false}};
    present::InputFeeder feeder;
};

TEST_F(FeederTest, DragIsFingerZeroThroughItsPhases) {
    Input& in = rt.input();
    // Window y 140 less the 120-pixel bar is 20 below the picture's top, and 960 - 20 gives the
    // 940 expected below.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 120 + 20));
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::began);
    EXPECT_EQ(in.touch(0).position, Vec2(100, 940));
    EXPECT_TRUE(in.mouse_button_down(0));
    rt.frame(1.0 / 60);

    EXPECT_EQ(in.touch(0).phase, TouchPhase::stationary);
    // The pointer goes from window y 140 to 180, 40 down, which turns into -40 with y pointing up.
    feed(motion(130, 120 + 60, 30, 40));
    EXPECT_EQ(in.touch(0).phase, TouchPhase::moved);
    EXPECT_EQ(in.touch(0).delta_position, Vec2(30, -40));
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 30);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -40) << "up is positive";
    rt.frame(1.0 / 60);

    feed(mouse(SDL_MOUSEBUTTONUP, 130, 120 + 60));
    // The ended touch can still be read in the frame of its release; it goes with the next one.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::ended);
    EXPECT_TRUE(in.mouse_button_up(0));
    rt.frame(1.0 / 60);
    EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(FeederTest, KeysAreHeldUntilReleasedAndRepeatsAreIgnored) {
    Input& in = rt.input();
    struct Case {
        SDL_Scancode code;
        Key key;
    } cases[] = {{SDL_SCANCODE_W, Key::w},     {SDL_SCANCODE_LEFT, Key::left}, {SDL_SCANCODE_ESCAPE, Key::escape},
                 {SDL_SCANCODE_TAB, Key::tab}, {SDL_SCANCODE_2, Key::num2},    {SDL_SCANCODE_Q, Key::q},
                 {SDL_SCANCODE_F11, Key::f11}};
    for (const Case& c : cases) {
        feed(key(c.code, true));
        EXPECT_TRUE(in.key_down(c.key)) << key_name(c.key);
        // Ends the frame of the press, so a key_down seen after the repeat could only come from
        // the repeat.
        rt.frame(1.0 / 60);
        feed(key(c.code, true, true));
        EXPECT_FALSE(in.key_down(c.key)) << "a repeat is not a new press";
        EXPECT_TRUE(in.key(c.key));
        feed(key(c.code, false));
        EXPECT_TRUE(in.key_up(c.key));
        rt.frame(1.0 / 60);
        EXPECT_FALSE(in.key(c.key));
    }
    feed(key(SDL_SCANCODE_D, true));
    // The axis answers in the same frame as the key, before any frame is run.
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);
}

TEST_F(FeederTest, CapturedPointerPressesAtTheCrosshairAndLosingFocusLetsGo) {
    Input& in = rt.input();
    in.set_pointer_locked(true);
    feed(motion(5, 5, 12, 0));
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 12);
    EXPECT_EQ(in.touch_count(), 0) << "looking around is not a touch";
    feed(mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
    // The event's own point (5, 5) is ignored: the press lands in the middle of the 1280 x 960
    // picture.
    EXPECT_EQ(in.touch(0).position, Vec2(640, 480));
    feed(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    feed(key(SDL_SCANCODE_W, true));
    EXPECT_TRUE(in.mouse_button(1));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key or button releases are fed, so the feeder itself has to let go of everything on this
    // event.
    feed(focus);
    EXPECT_FALSE(in.pointer_locked());
    EXPECT_FALSE(in.key(Key::w));
    EXPECT_FALSE(in.mouse_button(1));
}

TEST_F(FeederTest, ReleaseClicksTheImmediateModeButtonUnderThePointer) {
    struct Menu : Component {
        int clicks = 0;
        void on_gui(Gui& gui) override {
            // Gui rectangles count from the top left: this one covers x 100 to 300 and y 100 to
            // 150, so (150, 120) is inside and QUIT is not touched.
            if (gui.button({100, 100, 200, 50}, "PLAY")) ++clicks;
            gui.button({100, 300, 200, 50}, "QUIT");
        }
    };
    Menu* menu = nullptr;
    // The pointer stays null until the scene is built, so it is used only after the load and a
    // first frame.
    rt.scenes().add("m", [&] { menu = &create_object("menu").add<Menu>(); });
    rt.scenes().load("m");
    rt.frame(1.0 / 60);
    // Canvas point (150, 120) lies 120 pixels lower in the window.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 150, 120 + 120));
    rt.frame(1.0 / 60);
    EXPECT_EQ(menu->clicks, 0) << "a press alone clicks nothing";
    feed(mouse(SDL_MOUSEBUTTONUP, 150, 120 + 120));
    rt.frame(1.0 / 60);
    // The second frame shows that one release counts once and not again in each frame after it.
    rt.frame(1.0 / 60);
    EXPECT_EQ(menu->clicks, 1);
}

}  // namespace
