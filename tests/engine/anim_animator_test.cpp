// Animator states, parameters and triggers; legacy clips and cross-fades.

#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

struct Anim : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

// A level page that slides on "next" and "pre" and comes back to rest.
Animator& page_animator(GameObject& o) {
    auto& a = o.add<Animator>();
    a.add_state("idle", 1, true);
    a.add_state("next", 0.25f, false, "slide_left");
    a.add_state("pre", 0.25f, false, "slide_right");
    a.add_transition("idle", "next").when_trigger("next");
    a.add_transition("idle", "pre").when_trigger("pre");
    a.add_transition("next", "idle").at_end = true;
    a.add_transition("pre", "idle").at_end = true;
    return a;
}

using AnimatorTest = Anim;

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
    Animator& a = page_animator(create_object("panels_1"));
    frames(1);
    EXPECT_EQ(a.current_state(), "idle");

    a.set_trigger("next");
    a.set_trigger("unused");
    EXPECT_TRUE(a.trigger_set("next"));
    frames(1);
    EXPECT_EQ(a.current_state(), "next");
    EXPECT_EQ(a.current()->effect, "slide_left");
    EXPECT_FALSE(a.trigger_set("next"));  // used up
    EXPECT_TRUE(a.trigger_set("unused"));  // nothing uses it

    // "pre" while sliding waits: only the resting state listens for it.
    a.set_trigger("pre");
    frames(5);
    EXPECT_EQ(a.current_state(), "next");
    EXPECT_NEAR(a.normalized_time(), 5 / 60.0 / 0.25, 1e-4);
    frames(9);
    EXPECT_EQ(a.current_state(), "next");  // 14 frames: not yet a quarter second
    int more = 0;
    while (a.current_state() == "next" && more < 3) {
        frames(1);
        ++more;
    }
    EXPECT_EQ(a.current_state(), "idle");  // played its length: back to rest
    frames(1);
    EXPECT_EQ(a.current_state(), "pre");

    a.reset_trigger("unused");
    EXPECT_FALSE(a.trigger_set("unused"));
}

TEST_F(AnimatorTest, BoolParametersMoveAButtonOutAndBack) {
    auto& a = create_object("privacy_policy_button").add<Animator>();
    a.add_state("in");
    a.add_state("out");
    a.add_transition("in", "out").when_bool("move_out", true);
    a.add_transition("out", "in").when_bool("move_back", true);
    struct Step {
        bool move_out, move_back;
        const char* want;
    };
    const Step steps[] = {{true, false, "out"}, {false, true, "in"}, {true, false, "out"}, {false, false, "out"}};
    for (const Step& s : steps) {
        a.set_bool("move_back", s.move_back);
        a.set_bool("move_out", s.move_out);
        frames(1);
        EXPECT_EQ(a.current_state(), s.want);
    }
    EXPECT_FALSE(a.get_bool("never_set"));
    a.set_integer("n", 3);
    a.set_float("speed", 0.5f);
    EXPECT_EQ(a.get_integer("n"), 3);
    EXPECT_FLOAT_EQ(a.get_float("speed"), 0.5f);
}

TEST_F(AnimatorTest, SwitchedOffItStandsStillAndSwitchedOnItStartsAgain) {
    Animator& a = page_animator(create_object("level_1"));
    a.set_trigger("next");
    frames(3);
    ASSERT_EQ(a.current_state(), "next");
    float t = a.state_time();
    a.set_enabled(false);
    frames(3);
    EXPECT_FLOAT_EQ(a.state_time(), t);
    a.set_trigger("pre");  // parameters can still be set
    a.set_enabled(true);
    EXPECT_EQ(a.current_state(), "idle");
    frames(1);
    EXPECT_EQ(a.current_state(), "pre");
}

TEST_F(AnimatorTest, PlaysInGameTimeUnlessToldToRunWhilePaused) {
    Animator& scaled = page_animator(create_object("a"));
    Animator& real = page_animator(create_object("b"));
    real.unscaled_time = true;
    frames(1);
    rt.time().set_time_scale(0);
    frames(6);
    EXPECT_FLOAT_EQ(scaled.state_time(), 1 / 60.f);
    EXPECT_NEAR(real.state_time(), 7 / 60.0, 1e-5);

    EXPECT_TRUE(real.play("pre"));
    EXPECT_EQ(real.current_state(), "pre");
    EXPECT_FALSE(real.play("missing"));
    EXPECT_TRUE(rt.log().contains("has no state missing"));
    EXPECT_EQ(real.current_state(), "pre");
}

// Counts the animation events it receives.
class EventEar : public Component {
public:
    int opened = 0;
    void crate_opened() { ++opened; }
    const OpTable& operations() const override {
        static const OpTable t{{"crate_opened", &EventEar::crate_opened}};
        return t;
    }
};

TEST_F(AnimatorTest, AStateSendsItsEndMessageOnceEachTimeItHasPlayedItsLength) {
    GameObject& crate = create_object("crate");
    auto& ear = crate.add<EventEar>();
    auto& a = crate.add<Animator>();
    a.add_state("open", 0.25f, false, "crate_open").end_message = "crate_opened";
    a.add_state("spin", 0.25f, true).end_message = "crate_opened";  // a looping state sends nothing
    frames(14);  // 14/60 s: not yet
    EXPECT_EQ(ear.opened, 0);
    frames(2);
    EXPECT_EQ(ear.opened, 1);
    frames(30);  // it stays at its end and says so once
    EXPECT_EQ(ear.opened, 1);
    a.play("open");  // entered again
    frames(16);
    EXPECT_EQ(ear.opened, 2);
    a.set_enabled(false);
    a.set_enabled(true);  // switched on again, it starts again
    frames(16);
    EXPECT_EQ(ear.opened, 3);
    a.play("spin");
    frames(60);
    EXPECT_EQ(ear.opened, 3);
    // Paused, a state in game time does not reach its end.
    a.play("open");
    rt.time().set_time_scale(0);
    frames(30);
    EXPECT_EQ(ear.opened, 3);
}

using LegacyAnimation = Anim;

TEST_F(LegacyAnimation, ClipsHaveLengthsAndTheDefaultPlaysWhenShown) {
    GameObject& o = create_object("fired_bullet_anim");
    o.set_active(false);
    auto& anim = o.add<Animation>();
    anim.add_clip("idle", 2, true);
    anim.add_clip("fired_anim_1", 0.5f);
    anim.default_clip = "fired_anim_1";
    EXPECT_FLOAT_EQ(anim.clip_length("fired_anim_1"), 0.5f);
    EXPECT_FLOAT_EQ(anim.clip_length("missing"), 0);
    EXPECT_FALSE(anim.is_playing());

    o.set_active(true);
    EXPECT_EQ(anim.playing_clip(), "fired_anim_1");
    frames(29);
    EXPECT_TRUE(anim.is_playing("fired_anim_1"));
    EXPECT_NEAR(anim.time(), 29 / 60.0, 1e-5);
    frames(1);  // half a second: a clip that does not loop ends
    EXPECT_FALSE(anim.is_playing());
    EXPECT_EQ(anim.playing_clip(), "");

    o.set_active(false);
    o.set_active(true);  // shown again: from the start
    EXPECT_TRUE(anim.is_playing("fired_anim_1"));
    EXPECT_FLOAT_EQ(anim.time(), 0);
}

TEST_F(LegacyAnimation, CrossFadeBlendsTheClipInAndTheOthersOut) {
    Animation* made;
    {
        Runtime::Construction scene(rt);  // as a scene builder fills it in before it wakes
        made = &create_object("panel").add<Animation>();
        made->add_clip("idle", 1, true);
        made->add_clip("fade_in", 2);
    }
    Animation& anim = *made;
    ASSERT_TRUE(anim.is_playing("idle"));  // the first clip, shown at once

    ASSERT_TRUE(anim.cross_fade("fade_in", 0.3f));
    EXPECT_EQ(anim.playing_clip(), "fade_in");
    frames(9);  // 0.15 s: half way through the fade
    EXPECT_TRUE(anim.is_playing("idle"));
    EXPECT_TRUE(anim.is_playing("fade_in"));
    EXPECT_NEAR(anim.weight("fade_in"), 0.5f, 1e-4);
    EXPECT_NEAR(anim.weight("idle"), 0.5f, 1e-4);
    frames(9);
    EXPECT_FALSE(anim.is_playing("idle"));
    EXPECT_FLOAT_EQ(anim.weight("fade_in"), 1);

    // Fading to the clip already playing leaves it where it is.
    float t = anim.time();
    anim.cross_fade("fade_in");
    EXPECT_FLOAT_EQ(anim.time(), t);

    EXPECT_FALSE(anim.cross_fade("missing"));
    EXPECT_TRUE(rt.log().contains("has no clip missing"));
    EXPECT_EQ(anim.playing_clip(), "fade_in");

    // Paused game: the clip stands still.
    rt.time().set_time_scale(0);
    frames(10);
    EXPECT_FLOAT_EQ(anim.time(), t);
    anim.stop();
    EXPECT_FALSE(anim.is_playing());
}

}  // namespace
