// Popups and interface animation: frame counts in a paused game, timed growth, fades, links.

#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/hud/ObjectsEnablingOrDisabling.hpp"
#include "game/hud/curve_fadeout.hpp"
#include "game/hud/curve_fadeout_image.hpp"
#include "game/hud/popup_scaling.hpp"
#include "game/hud/test.hpp"
#include "game/core/game_data.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;

struct Popups : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* panel = nullptr;
    GameObject* follow = nullptr;
    game::popup_scaling* popup = nullptr;

    void make(float speed = 1, bool quick = true) {
        panel = &create_object("popup");
        follow = &create_object("follow");
        popup = &panel->add<game::popup_scaling>();
        popup->curve = AnimationCurve::linear(0, 0, 1, 1);
        popup->speed = speed;
        popup->QuickSlideOnEnable = quick;
        popup->initial_scale_factor = 0.2f;
        popup->next_obj = {follow};
    }
    void frame() { rt.frame(1.0 / 60); }
};

TEST_F(Popups, PausedPopupReachesOneAfter34FramesAndShowsFollowUpsOnTheNext) {
    rt.time().set_time_scale(0);
    make();
    int reached = 0, shown = 0;
    for (int f = 1; f <= 40; ++f) {
        frame();
        if (!reached && popup->incrementStep >= 1) reached = f;
        if (!shown && follow->active_self()) shown = f;
    }
    // The first frame starts the popup and runs its first update.
    EXPECT_EQ(reached, 34);
    EXPECT_EQ(shown, reached + 1);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 1);
}

TEST_F(Popups, TimedPopupWithSpeedTwoFinishesAfterHalfASecond) {
    make(2);
    frame();  // starts and grows once
    EXPECT_LT(panel->transform().local_scale().x, 0.3f);
    int f = 1;
    while (popup->incrementStep < 1 && f < 100) {
        frame();
        ++f;
    }
    EXPECT_EQ(f, 30);
    frame();
    EXPECT_TRUE(follow->active_self());
}

TEST_F(Popups, WithoutQuickSlideProgressIsKeptAndFollowUpsBlink) {
    make(4, false);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(follow->active_self());
    const Vec3 scale = panel->transform().local_scale();
    panel->set_active(false);
    panel->set_active(true);
    EXPECT_FALSE(follow->active_self());
    EXPECT_EQ(panel->transform().local_scale(), scale);
    frame();
    EXPECT_TRUE(follow->active_self());
}

TEST(PictureFade, RawPictureStartsHalfThenTransparentAndEndsOpaque) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    RawImage& img = *make_canvas("c").add<RawImage>().game_object().get<RawImage>();
    GameObject& o = img.game_object();
    auto& f = o.add<game::curve_fadeout>();
    f.curve = AnimationCurve::linear(0, 0, 1, 1);
    img.color = {1, 1, 1, 0.2f};
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 0.5f);
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 1);
    o.set_active(false);
    o.set_active(true);
    EXPECT_FLOAT_EQ(img.color.w, 0);
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 1);
}

TEST(PictureFade, ImageWithShouldDisableHidesItselfAndShowsFollowUpsInOneFrame) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    Image& img = make_image("flash", make_canvas("c"), {0, 0}, {10, 10});
    GameObject& follow = create_object("follow");
    follow.set_active(false);
    auto& f = img.game_object().add<game::curve_fadeout_image>();
    f.curve = AnimationCurve::linear(0, 0, 1, 1);
    f.should_disable = true;
    f.next_obj = {follow};
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 0.5f);
    int frames = 0;
    while (f.incrementStep < 1) {
        rt.frame(1.0 / 60);
        ++frames;
    }
    EXPECT_TRUE(img.game_object().active_self());
    rt.frame(1.0 / 60);
    EXPECT_FALSE(img.game_object().active_self());
    EXPECT_TRUE(follow.active_self());
}

TEST(LinkedObjects, FollowTheirObjectAndReverseOnlyWithNeedOnDisable) {
    for (bool need : {false, true}) {
        SCOPED_TRACE(need);
        Runtime rt{RuntimeConfig{.log_echo = false}};
        GameObject& on = create_object("on");
        GameObject& off = create_object("off");
        GameObject& many_on = create_object("many_on");
        many_on.set_active(false);
        GameObject& owner = create_object("owner");
        owner.set_active(false);
        auto& link = owner.add<game::ObjectsEnablingOrDisabling>();
        link.EnableWithThis = on;
        link.DisableWithThis = off;
        link.EnableWithThisMultiple = {many_on, {}};
        link.DisableWithThisMultiple = {{}};
        link.NeedOnDisable = need;
        on.set_active(false);
        owner.set_active(true);
        EXPECT_TRUE(on.active_self());
        EXPECT_FALSE(off.active_self());
        EXPECT_TRUE(many_on.active_self());
        owner.set_active(false);
        EXPECT_EQ(on.active_self(), !need);
        EXPECT_EQ(off.active_self(), need);
        EXPECT_EQ(many_on.active_self(), !need);
    }
}

TEST(ZoomLabel, ShowsTenTimesTheZoom) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::game_data::Instance()->zoom = 4;
    Text& t = make_text("zoom", make_canvas("c"), {0, 0}, {100, 40}, "");
    t.game_object().add<game::test>().zoom_level_text = t;
    rt.frame(1.0 / 60);
    EXPECT_EQ(t.text, "40X");
}

}  // namespace
