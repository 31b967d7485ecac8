// Curve movers and the small scene behaviours, with their frame counts.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/text.hpp"
#include "game/core/check.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/CurveMoveNew.hpp"
#include "game/level/DisableAfterTime.hpp"
#include "game/level/GiftPanelController.hpp"
#include "game/level/HUDFPS.hpp"
#include "game/level/curveMove.hpp"
#include "game/level/diable_after.hpp"
#include "game/level/infinite_object.hpp"

namespace {

using namespace engine;

// Every test here gets its own runtime and calls make before it reads the panel, because the
// pointers stay null until then. The follow object is what the mover shows part way through its
// glide, so its active flag tells when the follow-ups run.
struct Movers : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* panel = nullptr;
    GameObject* follow = nullptr;
    game::curve_mover* mover = nullptr;

    // T has to derive from curve_mover, since the shared pointer is of that type. A second call
    // builds a second panel and overwrites all three pointers, while the first panel goes on
    // running in the same runtime.
    template <class T>
    void make(float speed = 2, bool quick = true) {
        panel = &create_object("panel");
        panel->transform().set_local_position({100, 50, 0});
        follow = &create_object("follow");
        // The mover is added to a panel that is already active and gets its settings afterwards,
        // so the tests count on it reading them no earlier than the first frame.
        auto& m = panel->add<T>();
        m.curve = AnimationCurve::linear(0, 0, 1, 1);
        m.speed = speed;
        m.QuickSlideOnEnable = quick;
        m.next_obj = {follow};
        mover = &m;
    }
    void frame() { rt.frame(1.0 / 60); }
    Vec3 at() const { return panel->transform().local_position(); }
};

TEST_F(Movers, PausedGameFollowUpsInThe17thFrameAndThe41stIsTheLastThatMoves) {
    rt.time().set_time_scale(0);
    make<game::CurveMoveNew>();
    // Frame 1 after the showing starts the mover (the jump) and runs its first step.
    int follow_frame = 0, last_move = 0;
    // Sixty frames leave nineteen after the expected last move, so a mover that runs on too long
    // is caught. follow_frame keeps the first hit, while last_move is overwritten until the step
    // stops changing.
    for (int f = 1; f <= 60; ++f) {
        const float step = mover->incrementStep;
        frame();
        if (!follow_frame && follow->active_self()) follow_frame = f;
        if (mover->incrementStep != step) last_move = f;
    }
    EXPECT_EQ(follow_frame, 17);
    EXPECT_EQ(last_move, 41);
    EXPECT_EQ(at(), Vec3(100, 50, 0));
}

// The curve runs from 0 to 1, so at speed 2 the whole glide takes 1 / 2 = 0.5 s of game time.
TEST_F(Movers, RunningGameFollowUpsAfterAFifthOfASecondAndRestAfterHalf) {
    make<game::CurveMoveNew>(2);
    frame();  // shown: jumps 200 to the left
    EXPECT_FLOAT_EQ(at().x, -100);
    EXPECT_FALSE(follow->active_self());
    // The showing frame counts too, so the sum starts with its length and not with 0.
    double elapsed = rt.time().delta_time();  // frame time since the showing
    double follow_at = -1, rest_at = -1;
    for (int f = 0; f < 60; ++f) {
        const float step = mover->incrementStep;
        // An event is dated by the start of the frame in which it is seen. A limit of 0.2 s is
        // then noticed in a frame that begins between 0.2 s and one frame later, which is the
        // range checked below.
        const double begins = elapsed;
        frame();
        elapsed += rt.time().delta_time();
        if (follow_at < 0 && follow->active_self()) follow_at = begins;
        if (rest_at < 0 && mover->incrementStep == step) rest_at = begins;  // the glide has stopped
    }
    // The small tolerance is for rounding: twelve frames of 1/60 s should add up to 0.2 but may
    // come out a hair less.
    EXPECT_GT(follow_at, 0.2 - 1e-9);
    EXPECT_LT(follow_at, 0.2 + 1.0 / 60);
    EXPECT_GT(rest_at, 0.5 - 1e-9);
    EXPECT_LT(rest_at, 0.5 + 1.0 / 60);
    EXPECT_FLOAT_EQ(at().x, 100);
}

TEST_F(Movers, WithoutQuickSlideAFinishedGlideStaysFinishedButFollowUpsBlink) {
    make<game::CurveMoveNew>(2, false);
    // Forty frames are about 0.67 s, well past the 0.5 s glide.
    for (int f = 0; f < 40; ++f) frame();
    EXPECT_TRUE(follow->active_self());
    panel->set_active(false);
    panel->set_active(true);
    // No frame has run since the toggle, so the hiding happens while the panel is being enabled.
    // The next frame finds the step still at 1 or more and shows the object again.
    EXPECT_FALSE(follow->active_self());
    EXPECT_EQ(at(), Vec3(100, 50, 0));
    frame();
    EXPECT_TRUE(follow->active_self());
    EXPECT_GE(mover->incrementStep, 1);
}

TEST_F(Movers, InterstitialFreezesBothAndTheGiftPanelOnlyCurveMove) {
    bool interstitial = true;
    // The hook reads the local variable at each call, so clearing it later releases both movers
    // without setting the hook again.
    game::check::custom_ins_started = [&] { return interstitial; };
    make<game::curveMove>();
    // The next make replaces the members, so the first mover and its panel are kept here.
    auto* plain = mover;
    GameObject* old_panel = panel;
    make<game::CurveMoveNew>();
    auto* newer = mover;
    frame();
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(plain->incrementStep, 0);
    EXPECT_EQ(newer->incrementStep, 0);
    interstitial = false;
    game::InGameGUI::IsGiftShown = true;
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(plain->incrementStep, 0);
    // The panel did make its jump from 100 to -100 and has been held there since; the freeze stops
    // the glide, not the jump.
    EXPECT_FLOAT_EQ(old_panel->transform().local_position().x, -100);
    // Ten frames at speed 2 give 10 / 60 * 2 = 0.33, just over the limit.
    EXPECT_GT(newer->incrementStep, 0.3f);
}

TEST(DisableAfterTime, HidesAfterThreeRealSecondsEvenPausedButNotInTheTutorial) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        Runtime rt{RuntimeConfig{.log_echo = false}};
        // The key marks the tutorial as done. Each round has a new runtime, so the tutorial round
        // starts without it.
        if (!tutorial) rt.prefs().set_int("TutFirstLevel", 1);
        rt.time().set_time_scale(0);
        GameObject& hint = create_object("hint");
        hint.add<game::DisableAfterTime>();
        // 178 frames are 2.97 s and the four below make 3.03 s, which brackets the three seconds
        // without depending on the exact frame.
        for (int f = 0; f < 178; ++f) rt.frame(1.0 / 60);
        EXPECT_TRUE(hint.active_self());
        for (int f = 0; f < 4; ++f) rt.frame(1.0 / 60);
        EXPECT_EQ(hint.active_self(), tutorial);
    }
}

TEST(DisableAfterTime, ShowingAgainStartsAFreshWait) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    rt.prefs().set_int("TutFirstLevel", 1);
    GameObject& hint = create_object("hint");
    hint.add<game::DisableAfterTime>();
    for (int f = 0; f < 120; ++f) rt.frame(1.0 / 60);  // 2 s
    hint.set_active(false);
    hint.set_active(true);
    for (int f = 0; f < 120; ++f) rt.frame(1.0 / 60);  // 4 s after the first showing
    EXPECT_TRUE(hint.active_self());
    // Now 182 frames, or 3.03 s, since the second showing. A wait left over from the first one
    // would have hidden the hint during the loop before.
    for (int f = 0; f < 62; ++f) rt.frame(1.0 / 60);
    EXPECT_FALSE(hint.active_self());
}

TEST(DiableAfter, HidesAfterItsDelayInGameTime) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& o = create_object("toast");
    o.add<game::diable_after>();
    rt.time().set_time_scale(0);
    // Over three seconds of real time pass here, and none of it may count.
    for (int f = 0; f < 200; ++f) rt.frame(1.0 / 60);
    EXPECT_TRUE(o.active_self());
    rt.time().set_time_scale(1);
    // 88 frames are 1.47 s and three more make 1.52 s, so the default delay lies between them.
    for (int f = 0; f < 88; ++f) rt.frame(1.0 / 60);
    EXPECT_TRUE(o.active_self());
    for (int f = 0; f < 3; ++f) rt.frame(1.0 / 60);
    EXPECT_FALSE(o.active_self());
}

TEST(GiftPanel, CrateShowsAtOnceAndOpensTwoSecondsLater) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& crate = create_object("Crate");
    crate.set_active(false);
    auto& crate_anim = crate.add<Animator>();
    crate_anim.set_enabled(false);
    GameObject& panel = create_object("GiftPanel");
    // The panel is hidden before the controller is added, so Crate and time_ are in place when the
    // showing below starts it.
    panel.set_active(false);
    auto& own = panel.add<Animator>();
    auto& gift = panel.add<game::GiftPanelController>();
    gift.Crate = crate;
    gift.time_ = 2;
    panel.set_active(true);
    EXPECT_TRUE(crate.active_self());
    // 118 frames are 1.97 s and 122 are 2.03 s. Between them the panel's own animator goes off and
    // the crate's comes on.
    for (int f = 0; f < 118; ++f) rt.frame(1.0 / 60);
    EXPECT_TRUE(own.enabled());
    for (int f = 0; f < 4; ++f) rt.frame(1.0 / 60);
    EXPECT_FALSE(own.enabled());
    EXPECT_TRUE(crate_anim.enabled());
}

TEST(FrameRateReadout, ShowsTheSecondsAverageInItsColourInDebugBuildsOnly) {
    // One frame length for each colour, well inside its range: 60 is green, 20 yellow and 8 red.
    // The limits between the colours are not tested.
    struct Case {
        double frame;
        const char* shown;
        Vec4 colour;
    } cases[] = {{1.0 / 60, "60.00 FPS", {0, 1, 0, 1}},
                 {1.0 / 20, "20.00 FPS", {1, 0.92f, 0.016f, 1}},
                 {1.0 / 8, "8.00 FPS", {1, 0, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Runtime rt{RuntimeConfig{.debug_build = true, .log_echo = false}};
        Text& t = make_text("fps", make_canvas("c"), {0, 0}, {200, 40}, "");
        t.game_object().add<game::HUDFPS>();
        rt.time().set_time_scale(0);
        for (int i = 0; i < 200; ++i) rt.frame(c.frame);  // nothing counts while paused
        EXPECT_EQ(t.text, "");
        rt.time().set_time_scale(1);
        // Rounded, because 1 / (1.0 / 60) need not be exactly 60 and a plain cast could cut it to
        // 59.
        const int per_second = int(std::lround(1 / c.frame));
        for (int i = 0; i < per_second - 1; ++i) rt.frame(c.frame);
        EXPECT_EQ(t.text, "");
        // The summed frame times may fall just short of one second, so a second frame is allowed.
        // The loop stops at the first text, before another frame can add to the average.
        for (int i = 0; i < 2 && t.text.empty(); ++i) rt.frame(c.frame);
        EXPECT_EQ(t.text, c.shown);
        EXPECT_EQ(t.color, c.colour);
        EXPECT_TRUE(t.enabled());
        EXPECT_EQ(game::HUDFPS::frame_counter, 1);
        EXPECT_NEAR(game::HUDFPS::frame_rates, 1 / c.frame, 0.01);
    }
    // A release build switches the readout off but keeps the totals.
    Runtime rt{RuntimeConfig{.log_echo = false}};
    Text& t = make_text("fps", make_canvas("c"), {0, 0}, {200, 40}, "");
    t.game_object().add<game::HUDFPS>();
    // 62 frames are 1.03 s, enough for exactly one average.
    for (int i = 0; i < 62; ++i) rt.frame(1.0 / 60);
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(t.text, "");
    EXPECT_EQ(game::HUDFPS::frame_counter, 1);
}

TEST(InfiniteObject, OnlyTheFirstSurvives) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& first = create_object("keeper");
    first.add<game::infinite_object>();
    GameObject& second = create_object("keeper");
    second.add<game::infinite_object>();
    rt.frame(1.0 / 60);
    EXPECT_TRUE(first.survives_scene_load());
    int keepers = 0;
    // A destroyed object can still be in the list with its pending mark, so it must not count as a
    // keeper.
    for (auto& obj : rt.objects()) keepers += obj->name() == "keeper" && !obj->pending_destroy();
    EXPECT_EQ(keepers, 1);
}

}  // namespace
