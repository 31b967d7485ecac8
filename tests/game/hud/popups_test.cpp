// Popups and interface animation: frame counts in a paused game, timed growth, fades, links.

#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/hud/ObjectsEnablingOrDisabling.hpp"
#include "game/hud/curve_fadeout.hpp"
#include "game/hud/curve_fadeout_image.hpp"
#include "game/hud/fade_in_out.hpp"
#include "game/hud/on_enable_anim.hpp"
#include "game/hud/popup_scaling.hpp"
#include "game/hud/scratch_effect.hpp"
#include "game/hud/test.hpp"
#include "game/core/game_data.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;

// Each test gets a fresh runtime. The three pointers stay null until the test calls make(), so
// make() has to come before any frame that reads them.
struct Popups : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* panel = nullptr;
    GameObject* follow = nullptr;
    game::popup_scaling* popup = nullptr;

    // The fields are set after the component is added but before the first frame. That works
    // because the popup starts on that frame, not when it is added. The linear curve returns its
    // input, so progress maps evenly onto the scale.
    void make(float speed = 1, bool quick = true) {
        panel = &create_object("popup");
        follow = &create_object("follow");
        popup = &panel->add<game::popup_scaling>();
        popup->curve = AnimationCurve::linear(0, 0, 1, 1);
        popup->speed = speed;
        popup->QuickSlideOnEnable = quick;
        popup->initial_scale_factor = 0.2f;
        // The follow-up object is created active and is not hidden here. Hiding it until the popup
        // is done is the popup's own job.
        popup->next_obj = {follow};
    }
    void frame() { rt.frame(1.0 / 60); }
};

// With a time scale of 0 no game time passes, so this growth has to advance by frames, not by
// seconds.
TEST_F(Popups, PausedPopupReachesOneAfter34FramesAndShowsFollowUpsOnTheNext) {
    rt.time().set_time_scale(0);
    make();
    int reached = 0, shown = 0;
    for (int f = 1; f <= 40; ++f) {
        frame();
        if (!reached && popup->incrementStep >= 1) reached = f;
        // This relies on the popup hiding its follow-up on the first frame. If it did not, `shown`
        // would be 1 instead of 35.
        if (!shown && follow->active_self()) shown = f;
    }
    // The first frame starts the popup and runs its first update.
    EXPECT_EQ(reached, 34);
    EXPECT_EQ(shown, reached + 1);
    EXPECT_FLOAT_EQ(panel->transform().local_scale().x, 1);
}

// In running time, progress grows by speed times the frame time: 2 / 60 is 1/30 a frame, so 30
// frames, or 0.5 s, fill it.
TEST_F(Popups, TimedPopupWithSpeedTwoFinishesAfterHalfASecond) {
    make(2);
    frame();  // starts and grows once
    EXPECT_LT(panel->transform().local_scale().x, 0.3f);
    // Counting starts at 1 because the frame above already made the first step. The limit of 100
    // ends the loop if progress never reaches 1.
    int f = 1;
    while (popup->incrementStep < 1 && f < 100) {
        frame();
        ++f;
    }
    EXPECT_EQ(f, 30);
    frame();
    EXPECT_TRUE(follow->active_self());
}

// At speed 4 the growth takes 0.25 s, about 15 frames, so 30 frames leave it finished with the
// follow-up shown.
TEST_F(Popups, WithoutQuickSlideProgressIsKeptAndFollowUpsBlink) {
    make(4, false);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(follow->active_self());
    const Vec3 scale = panel->transform().local_scale();
    panel->set_active(false);
    panel->set_active(true);
    // Checked without a frame in between: enabling the popup hides the follow-up at once but
    // leaves the scale alone. Progress is still complete, so the very next update shows the
    // follow-up again.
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
    // An alpha of 0.2 differs from every value expected below, so the 0.5 must come from the
    // component.
    img.color = {1, 1, 1, 0.2f};
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 0.5f);
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 1);
    o.set_active(false);
    o.set_active(true);
    // A later showing differs from the first: alpha drops to 0 inside set_active, before any frame
    // runs.
    EXPECT_FLOAT_EQ(img.color.w, 0);
    for (int i = 0; i < 40; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(img.color.w, 1);
}

TEST(PictureFade, ImageWithShouldDisableHidesItselfAndShowsFollowUpsInOneFrame) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    Image& img = make_image("flash", make_canvas("c"), {0, 0}, {10, 10});
    GameObject& follow = create_object("follow");
    // Hidden by hand, so the final check can only pass if the fade itself turns it on.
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
    // Reaching full progress does not hide the picture yet. The next update does, and shows the
    // follow-up in that same frame.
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
        // The owner is inactive while the links are filled in, so they first take effect at the
        // set_active(true) below. No frame is run in this test: the links act within set_active
        // itself.
        owner.set_active(false);
        auto& link = owner.add<game::ObjectsEnablingOrDisabling>();
        link.EnableWithThis = on;
        link.DisableWithThis = off;
        // The empty references in both lists check that unset entries are skipped.
        link.EnableWithThisMultiple = {many_on, {}};
        link.DisableWithThisMultiple = {{}};
        link.NeedOnDisable = need;
        // Switched off first, since it was created active and the check below would otherwise
        // prove nothing.
        on.set_active(false);
        owner.set_active(true);
        EXPECT_TRUE(on.active_self());
        EXPECT_FALSE(off.active_self());
        EXPECT_TRUE(many_on.active_self());
        owner.set_active(false);
        // Without NeedOnDisable the linked objects keep their state when the owner goes. With it,
        // each one flips back.
        EXPECT_EQ(on.active_self(), !need);
        EXPECT_EQ(off.active_self(), need);
        EXPECT_EQ(many_on.active_self(), !need);
    }
}

TEST(ScratchMark, FillsInAQuarterSecondThenStretchesToItsDrawnScaleInOneAndAHalf) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& mark = make_rect("scrath_panel", make_canvas("c"), {0, 0}, {100, 20});
    Image& fill = make_image("mark", mark, {0, 0}, {100, 20});
    auto& s = mark.add<game::scratch_effect>();
    s.child_image = fill;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    };
    // A quarter second is 15 frames, so after 14 the fill is near 14/15, or 0.93.
    frames(14);  // 0.233 s: still drawing, not yet stretched
    EXPECT_GT(fill.fill_amount(), 0.9f);
    EXPECT_LT(fill.fill_amount(), 1);
    EXPECT_EQ(mark.transform().local_scale(), Vec3(1, 1, 1));
    // The target varies within these ranges, so the later checks compare against the value read
    // here, not a constant.
    const Vec3 target = s.final_scale;
    EXPECT_GE(target.x, 2.5f);
    EXPECT_LE(target.x, 3.0f);
    EXPECT_GE(target.y, 1.0f);
    EXPECT_LE(target.y, 1.3f);
    EXPECT_EQ(target.z, 1);
    frames(2);
    EXPECT_FLOAT_EQ(fill.fill_amount(), 1);
    // The stretch begins around frame 15 and lasts 90 frames. At frame 60 about 45 have passed,
    // which is half.
    frames(44);  // about half of the stretch
    EXPECT_NEAR(mark.transform().local_scale().x, 1 + (target.x - 1) * 0.5f, 0.05f);
    frames(50);  // 1.5 s of stretching have passed
    EXPECT_FLOAT_EQ(mark.transform().local_scale().x, target.x);
    EXPECT_FLOAT_EQ(mark.transform().local_scale().y, target.y);
    frames(10);  // and it stays there
    EXPECT_FLOAT_EQ(mark.transform().local_scale().x, target.x);
}

TEST(TintFade, RisesFromTransparentToHalfInAboutSevenTenthsOfGameTime) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& smoke = create_object("smoke");
    auto& r = smoke.add<MeshRenderer>();
    r.material.set_color("_TintColor", {0.2f, 0.4f, 0.6f, 1});
    auto& f = create_object("fader").add<game::fade_in_out>();
    f.render_to_fade = r;
    rt.frame(1.0 / 60);
    f.fade_in();  // does nothing
    EXPECT_FALSE(f.is_fade_out);
    f.fade_out();
    EXPECT_EQ(f.start_color, Vec4(0.2f, 0.4f, 0.6f, 1));
    rt.time().set_time_scale(0);
    // Thirty frames at time scale 0 must leave the tint fully transparent.
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(r.material.get_color("_TintColor").w, 0);  // game time only
    rt.time().set_time_scale(1);
    // After 42 frames alpha is still below 0.5, and the 43rd completes the fade. A step is roughly
    // 0.012, so the last one may overshoot slightly, which the 0.02 tolerance below allows.
    for (int i = 0; i < 42; ++i) rt.frame(1.0 / 60);  // 0.7 s
    EXPECT_LT(r.material.get_color("_TintColor").w, 0.5f);
    EXPECT_TRUE(f.is_fade_out);
    rt.frame(1.0 / 60);
    const Vec4 c = r.material.get_color("_TintColor");
    EXPECT_NEAR(c.w, 0.5f, 0.02f);
    // Only alpha fades; the colour channels keep the material's own tint.
    EXPECT_EQ(Vec3(c), Vec3(0.2f, 0.4f, 0.6f));
    EXPECT_FALSE(f.is_fade_out);
    rt.frame(1.0 / 60);
    EXPECT_EQ(r.material.get_color("_TintColor"), c);  // the fade has ended
}

TEST(AnimationOnShow, PlaysItsClipAndHidesWhenTheClipHasPlayedEachShowing) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& bullet = create_object("fired_bullet_anim");
    // Inactive until the clip is added, so the first showing already finds something to play.
    bullet.set_active(false);
    auto& anim = bullet.add<Animation>();
    anim.add_clip("fired_anim_1", 0.5f);
    bullet.add<game::on_enable_anim>();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        bullet.set_active(true);
        EXPECT_TRUE(anim.is_playing("fired_anim_1"));
        // The 0.5 s clip spans 30 frames: still visible after 29, hidden by 31. The second pass
        // proves that the clip restarts on each showing.
        for (int i = 0; i < 29; ++i) rt.frame(1.0 / 60);
        EXPECT_TRUE(bullet.active_self());
        for (int i = 0; i < 2; ++i) rt.frame(1.0 / 60);
        EXPECT_FALSE(bullet.active_self());
    }
}

TEST(ZoomLabel, ShowsTenTimesTheZoom) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    // Set before the frame, which turns a zoom of 4 into "40X". The label starts empty, so the
    // text has to come from the component.
    game::game_data::Instance()->zoom = 4;
    Text& t = make_text("zoom", make_canvas("c"), {0, 0}, {100, 40}, "");
    t.game_object().add<game::test>().zoom_level_text = t;
    rt.frame(1.0 / 60);
    EXPECT_EQ(t.text, "40X");
}

}  // namespace
