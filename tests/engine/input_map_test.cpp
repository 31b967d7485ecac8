// The key map and the input it reads: binding moves a key from the action that had it, reserved
// keys stay free, a reset brings the defaults back; mouse keys count only while the pointer is
// captured, every turn of the wheel counts, a pulled trigger is a button, the sticks have a dead
// zone, and the move actions and the left stick drive the move axes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.hpp"

namespace {

using namespace engine;

struct KeyMap : ::testing::Test {
    InputMap map;
    void SetUp() override {
        map.define("jump", {{Key::space, Key::none}, PadButton::a});
        map.define("fire", {{Key::mouse_left, Key::f}, PadButton::right_trigger});
        map.define("zoom_in", {{Key::wheel_up, Key::equals}, PadButton::none});
    }
    std::array<Key, 2> keys(std::string_view action) const { return map.binding(action)->keys; }
};

TEST_F(KeyMap, BindingMovesAKeyAndResetBringsTheDefaultsBack) {
    // A second definition keeps what the action has.
    map.define("jump", {{Key::j, Key::none}, PadButton::none});
    EXPECT_EQ(keys("jump"), (std::array<Key, 2>{Key::space, Key::none}));

    struct Case {
        std::string_view action;
        int slot;
        Key key;
        bool ok;
        std::string_view taken_from;
    } cases[] = {
        {"jump", 1, Key::j, true, ""},          // a free key
        {"jump", 0, Key::f, true, "fire"},      // fire's second key moves to jump
        {"jump", 1, Key::f, true, ""},          // within the same action: from slot 0 to slot 1
        {"jump", 0, Key::escape, false, ""},    // Esc is for going back and pausing
        {"jump", 0, Key::f11, false, ""},       // F11 is the window's
        {"jump", 2, Key::k, false, ""},         // no third slot
        {"walk", 0, Key::k, false, ""},         // no such action
        {"zoom_in", 0, Key::none, true, ""},    // a slot cleared
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(map.bind(c.action, c.slot, c.key, &ok), c.taken_from) << c.action << " " << key_name(c.key);
        EXPECT_EQ(ok, c.ok) << c.action << " " << key_name(c.key);
    }
    EXPECT_EQ(keys("jump"), (std::array<Key, 2>{Key::none, Key::f}));
    EXPECT_EQ(keys("fire"), (std::array<Key, 2>{Key::mouse_left, Key::none}));
    EXPECT_EQ(keys("zoom_in"), (std::array<Key, 2>{Key::none, Key::equals}));
    EXPECT_EQ(map.action_of(Key::f), "jump");
    EXPECT_EQ(map.action_of(Key::space), "");

    EXPECT_FALSE(map.set_keys("jump", {Key::escape, Key::none})) << "a stored map cannot take a reserved key either";
    map.reset();
    EXPECT_EQ(keys("jump"), (std::array<Key, 2>{Key::space, Key::none}));
    EXPECT_EQ(keys("fire"), (std::array<Key, 2>{Key::mouse_left, Key::f}));
    EXPECT_EQ(map.binding("jump")->pad, PadButton::a) << "the controller's button is not rebound";
}

TEST(KeyNames, EveryKeyAndButtonHasANameThatReadsBack) {
    for (int k = 1; k < int(Key::count); ++k) EXPECT_EQ(key_from_name(key_name(Key(k))), Key(k)) << key_name(Key(k));
    for (int b = 1; b < int(PadButton::count); ++b)
        EXPECT_EQ(pad_button_from_name(pad_button_name(PadButton(b))), PadButton(b)) << pad_button_name(PadButton(b));
    EXPECT_EQ(key_from_name("none"), Key::none);
    EXPECT_EQ(key_from_name("W"), Key::none) << "names are lower case";
    EXPECT_EQ(key_from_name(""), Key::none);
}

struct InputActions : ::testing::Test {
    Input in;
    void SetUp() override {
        in.actions().define("fire", {{Key::mouse_left, Key::f}, PadButton::right_trigger});
        in.actions().define("zoom_in", {{Key::wheel_up, Key::equals}, PadButton::dpad_up});
    }
};

TEST_F(InputActions, MouseKeysCountOnlyWhileThePointerIsCaptured) {
    in.press_mouse(0, {10, 10});
    EXPECT_TRUE(in.key(Key::mouse_left));
    EXPECT_FALSE(in.action_held("fire")) << "a free pointer clicks the interface";
    EXPECT_FALSE(in.action_down("fire"));
    in.set_pointer_locked(true);
    EXPECT_TRUE(in.action_held("fire"));
    EXPECT_TRUE(in.action_down("fire"));
    in.set_pointer_locked(false);
    in.set_key(Key::f, true);
    EXPECT_TRUE(in.action_held("fire")) << "a key counts either way";
    in.begin_frame();
    EXPECT_FALSE(in.action_down("fire"));
    in.set_key(Key::f, false);
    EXPECT_TRUE(in.action_up("fire"));
}

TEST_F(InputActions, EveryWheelTurnCountsAndATriggerPulledPastHalfIsAButton) {
    in.add_wheel(1);
    in.add_wheel(1);
    in.add_wheel(-1);
    in.set_key(Key::equals, true);
    EXPECT_EQ(in.action_presses("zoom_in"), 3) << "two turns up and the = key";
    EXPECT_FLOAT_EQ(in.wheel(), 1);
    EXPECT_EQ(in.presses(Key::wheel_down), 1);
    in.begin_frame();
    EXPECT_EQ(in.action_presses("zoom_in"), 0) << "a turn lasts one frame; a held key presses once";

    in.set_pad_axis(PadAxis::right_trigger, 0.4f);
    EXPECT_FALSE(in.action_held("fire"));
    in.set_pad_axis(PadAxis::right_trigger, 0.8f);
    EXPECT_TRUE(in.action_held("fire"));
    EXPECT_TRUE(in.action_down("fire"));
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::right_trigger), 0.8f);
    in.set_pad_connected(false);
    EXPECT_FALSE(in.action_held("fire")) << "an unplugged controller holds nothing";
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::right_trigger), 0);
}

TEST_F(InputActions, SticksHaveADeadZoneAndDriveTheAxesWithTheMoveKeys) {
    struct Case {
        float x, y;
        float want_x;
    } cases[] = {
        {0.15f, 0.1f, 0},                    // resting drift
        {1, 0, 1},                           // all the way
        {0.6f, 0, (0.6f - 0.2f) / 0.8f},     // the rest of the travel reaches the full range
        {-0.6f, 0.8f, -0.6f},                // length 1: full, along its direction
    };
    for (const Case& c : cases) {
        in.set_pad_axis(PadAxis::left_x, c.x);
        in.set_pad_axis(PadAxis::left_y, c.y);
        EXPECT_NEAR(in.pad_axis(PadAxis::left_x), c.want_x, 1e-5f) << c.x << ", " << c.y;
    }
    in.set_pad_axis(PadAxis::left_x, 0);
    in.set_pad_axis(PadAxis::left_y, 1);
    in.set_pad_axis(PadAxis::right_x, -1);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(in.axis("Look X"), -1);
    in.set_key(Key::s, true);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0) << "the back key against the stick";
    // The move keys follow the map.
    in.actions().bind(actions::move_back, 0, Key::k);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1) << "S walks back no more";
    in.set_key(Key::k, true);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 0);
    in.set_pad_axis(PadAxis::left_y, std::nanf(""));
    EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::left_y), 1) << "a value that is no number is dropped";
}

}  // namespace
