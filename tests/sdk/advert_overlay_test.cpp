// The advert on screen as the services draw it: its countdown stands beside the skip button
// and reads the whole seconds left, until the button turns into the close button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "sdk/advert_screen.hpp"

namespace {

struct AdvertOverlay : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    AdvertOverlay() {
        rt.scenes().add("s", [] {});
        rt.scenes().load("s");
        rt.frame(1.0 / 60);
    }
    const engine::Gui::Item* drawn(engine::Gui::Kind kind, const std::string& text = {}) {
        for (const auto& item : rt.gui().items())
            if (item.kind == kind && (text.empty() || item.text == text)) return &item;
        return nullptr;
    }
};

TEST_F(AdvertOverlay, TheCountdownStandsBesideTheSkipButtonAndCountsTheSecondsLeft) {
    ASSERT_TRUE(sdk::AdvertScreen::instance().open({.service = "network", .placement = "video", .length = 5}, nullptr));
    struct Case {
        double after;  // seconds since the advert opened
        const char* shows;
    };
    const Case cases[] = {{0.1, "5"}, {1.5, "4"}, {4.2, "1"}};
    double at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        for (; at < c.after; at += 1.0 / 60) rt.frame(1.0 / 60);
        rt.frame(1.0 / 60);  // the frame drawn is listed from the next one
        const auto* skip = drawn(engine::Gui::Kind::button, "Skip advert");
        const auto* count = drawn(engine::Gui::Kind::label);
        ASSERT_TRUE(skip && count);
        EXPECT_EQ(count->text, c.shows);
        // Level with the button and just before it, not over the middle of the screen.
        const float count_middle = count->rect.y + count->rect.h / 2, skip_middle = skip->rect.y + skip->rect.h / 2;
        EXPECT_LT(std::abs(count_middle - skip_middle), skip->rect.h / 4);
        EXPECT_LE(count->rect.x + count->rect.w, skip->rect.x);
        EXPECT_GT(count->rect.x, skip->rect.x - 40);
    }
    for (; at < 5.2; at += 1.0 / 60) rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_NE(drawn(engine::Gui::Kind::button, "Close advert"), nullptr);
    EXPECT_EQ(drawn(engine::Gui::Kind::label), nullptr);
    sdk::AdvertScreen::instance().close();
}

}  // namespace
