// The window's video settings as the engine keeps them: what is taken and kept in range, a
// change raising the generation and telling the listener once, the window sizes that fit the
// desktop, and the place the window reports.

#include <gtest/gtest.h>

#include "engine/display.hpp"

namespace {

using namespace engine;

TEST(Display, SettingsAreKeptInRangeAndAChangeIsToldOnce) {
    Display d;
    int told = 0;
    d.on_change = [&told] { ++told; };
    struct Case {
        VideoSettings wanted;
        VideoSettings kept;
    } cases[] = {
        {{true, 1600, 900, true, 144}, {true, 1600, 900, true, 144}},
        {{false, 100, 50000, false, 0}, {false, 640, 4320, false, 0}},
        {{false, 1280, 720, false, 75}, {false, 1280, 720, false, 60}},  // no such cap
    };
    std::uint64_t generation = d.generation();
    for (const Case& c : cases) {
        d.change(c.wanted);
        EXPECT_EQ(d.settings(), c.kept);
        EXPECT_GT(d.generation(), generation);
        generation = d.generation();
    }
    EXPECT_EQ(told, 3);
    d.change(d.settings());
    EXPECT_EQ(d.generation(), generation) << "no change, nothing to apply";
    EXPECT_EQ(told, 3);
    d.report_placement({10, 20, 1280, 720});
    d.report_placement({10, 20, 1280, 720});
    EXPECT_EQ(told, 4) << "a move is told once";
    EXPECT_EQ(*d.placement(), (WindowPlacement{10, 20, 1280, 720}));
}

TEST(Display, TheWindowSizesOfferedFitTheDesktop) {
    Display d;
    EXPECT_EQ(d.window_sizes().size(), 6u) << "all while the desktop is unknown";
    d.set_desktop_size({1920, 1080});
    const auto sizes = d.window_sizes();
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes.back(), (WindowSize{1920, 1080}));
    d.set_desktop_size({1024, 600});
    ASSERT_EQ(d.window_sizes().size(), 1u) << "the smallest stays offered";
    EXPECT_EQ(d.window_sizes()[0], (WindowSize{1280, 720}));
}

}  // namespace
