// Where the game's picture sits in a window of any shape, and how window points map into it.

#include <gtest/gtest.h>

#include "present/letterbox.hpp"

namespace {

using present::Viewport;

TEST(Letterbox, FillsWindowsFromFourByThreeToTwentyOneByNineAndBarsTheRest) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1600, 720, {0, 0, 1600, 720}},     // wider than 16:9, within 21:9
        {2560, 1080, {0, 0, 2560, 1080}},   // 21:9
        {1024, 768, {0, 0, 1024, 768}},     // 4:3
        {3000, 1080, {220, 0, 2560, 1080}}, // wider than 21:9: bars left and right
        {1280, 1200, {0, 120, 1280, 960}},  // narrower than 4:3: bars top and bottom
        {0, 720, {0, 0, 0, 0}},             // minimised
    };
    for (const Case& c : cases) EXPECT_EQ(present::letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Letterbox, WindowPointsBecomeBottomLeftScreenPixelsOfThePicture) {
    Viewport tall = present::letterbox(1280, 1200);  // 120-pixel bars above and below
    struct Case {
        engine::Vec2 window, screen;
    } cases[] = {
        {{0, 120}, {0, 960}},      // top-left corner of the picture
        {{1280, 1080}, {1280, 0}}, // bottom-right corner
        {{640, 600}, {640, 480}},  // centre
        {{10, 20}, {10, 1060}},    // on the top bar: outside the picture, above it
    };
    for (const Case& c : cases) {
        engine::Vec2 s = present::window_to_screen(c.window, tall, 1200);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
    }
    // A high-density screen: two drawable pixels per window point.
    Viewport hd = present::letterbox(2560, 1440);
    engine::Vec2 s = present::window_to_screen({640, 360}, hd, 1440, {2, 2});
    EXPECT_FLOAT_EQ(s.x, 1280);
    EXPECT_FLOAT_EQ(s.y, 720);
}

}  // namespace
