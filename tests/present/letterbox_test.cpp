// Where the game's picture sits in a window of any shape, and how window points map into it.

#include <gtest/gtest.h>

#include "present/letterbox.hpp"

namespace {

using present::Viewport;

TEST(Letterbox, KeepsTheReferenceAspectWithCentredBars) {
    struct Case {
        int w, h;
        Viewport expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1600, 720, {160, 0, 1280, 720}},   // wide: bars left and right
        {1280, 1024, {0, 152, 1280, 720}},  // tall: bars top and bottom
        {0, 720, {0, 0, 0, 0}},             // minimised
    };
    for (const Case& c : cases) EXPECT_EQ(present::letterbox(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Letterbox, WindowPointsBecomeBottomLeftScreenPixelsOfThePicture) {
    Viewport tall = present::letterbox(1280, 1024);  // 152-pixel bars above and below
    struct Case {
        engine::Vec2 window, screen;
    } cases[] = {
        {{0, 152}, {0, 720}},      // top-left corner of the picture
        {{1280, 872}, {1280, 0}},  // bottom-right corner
        {{640, 512}, {640, 360}},  // centre
        {{10, 20}, {10, 852}},     // on the top bar: outside the picture, above it
    };
    for (const Case& c : cases) {
        engine::Vec2 s = present::window_to_screen(c.window, tall, 1024);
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
