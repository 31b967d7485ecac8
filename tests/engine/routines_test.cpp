// Routines: waits in scaled and real time, frames and conditions; when they stop.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace {

using namespace engine;

// Coroutine waits are checked by running them on a component and reading back what they logged.
// Each routine suspends on one kind of wait, or on a child routine, and appends to log when it
// goes on, often with the frame number. The fixture puts an Owner on one object, and the tests
// start its routines, step frames of 1/60 s and compare log, so both order and timing count.
class Owner : public Component {
public:
    // Inside Owner this field hides the log() that other components call.
    std::vector<std::string> log;
    bool go = false;

    Routine scaled(double s) {
        co_await wait_seconds(s);
        log.push_back("scaled@" + std::to_string(time().frame_count()));
    }
    Routine real(double s) {
        co_await wait_real_seconds(s);
        log.push_back("real@" + std::to_string(time().frame_count()));
    }
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) co_await next_frame();
        log.push_back("frames@" + std::to_string(time().frame_count()));
    }
    Routine condition() {
        co_await wait_until([this] { return go; });
        log.push_back("go@" + std::to_string(time().frame_count()));
    }
    // A condition that owns a resource waits as a named local (see wait_until).
    Routine owned_condition() {
        auto flag = std::make_shared<bool>(false);
        shared = flag;
        auto ready = [flag] { return *flag; };
        co_await wait_until(ready);
        log.push_back("owned@" + std::to_string(time().frame_count()));
    }
    // Weak, so that the test can watch the flag without keeping it alive; a shared_ptr here would
    // stop it from ever expiring.
    std::weak_ptr<bool> shared;
    Routine child() {
        log.push_back("child:begin");
        co_await next_frame();
        log.push_back("child:end");
    }
    Routine parent() {
        log.push_back("parent:begin");
        co_await child();
        log.push_back("parent:end");
    }
    Routine instant_child() {
        log.push_back("instant");
        // Without a co_return the body would be an ordinary function, not a coroutine.
        co_return;
    }
    Routine parent_of_instant() {
        co_await instant_child();
        log.push_back("after-instant");
    }
    Routine hides_itself() {
        log.push_back("before");
        game_object().set_active(false);
        log.push_back("still-running-until-it-waits");
        co_await next_frame();
        log.push_back("never");
    }
};

struct Routines : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    // Members are initialised in the order declared, so the runtime exists before the object is
    // created in it.
    GameObject* obj = &create_object("o");
    Owner& o = obj->add<Owner>();
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    o.start_routine(o.scaled(0.5));
    o.start_routine(o.real(0.5));
    rt.time().set_time_scale(0);
    frames(40);
    // Both waits began at frame 0. Real time reaches 0.5 s after 30 frames of 1/60 s, while scaled
    // time stands still for all 40; the scaled wait then needs 30 more frames, which gives 70.
    EXPECT_EQ(o.log, std::vector<std::string>{"real@30"});
    rt.time().set_time_scale(1);
    frames(40);
    EXPECT_EQ(o.log, (std::vector<std::string>{"real@30", "scaled@70"}));
}

TEST_F(Routines, FrameAndConditionWaitsResumeInALaterFrame) {
    frames(1);  // frame 1
    o.start_routine(o.frames(1));
    o.start_routine(o.frames(3));
    o.start_routine(o.condition());
    o.go = true;  // true already, but a routine never resumes in the frame it began waiting
    frames(3);
    // Started in frame 1, frames(3) resumes in 2, 3 and 4. Two routines go on in frame 2, and the
    // log expects them in the order they were started.
    EXPECT_EQ(o.log, (std::vector<std::string>{"frames@2", "go@2", "frames@4"}));
}

TEST_F(Routines, AConditionOwningAResourceIsReleasedExactlyOnce) {
    o.start_routine(o.owned_condition());
    frames(2);
    // Guards the next line, where lock() on an expired pointer would give null.
    ASSERT_FALSE(o.shared.expired());
    *o.shared.lock() = true;
    frames(1);
    EXPECT_EQ(o.log, std::vector<std::string>{"owned@3"});
    EXPECT_TRUE(o.shared.expired());  // the routine ended and let go of its condition
}

TEST_F(Routines, StopWhenTheObjectBecomesInactiveIsDestroyedOrByHand) {
    RoutineId by_hand = o.start_routine(o.scaled(0.1));
    o.stop_routine(by_hand);
    o.start_routine(o.scaled(0.1));
    obj->set_active(false);
    obj->set_active(true);  // showing it again does not bring the stopped routine back
    // The waits last 0.1 s, or 6 frames, so a routine that survived would have logged well within
    // 20.
    frames(20);
    EXPECT_TRUE(o.log.empty());
    EXPECT_EQ(rt.routine_count(), 0u);

    o.start_routine(o.scaled(0.1));
    // Taken before destroy, because o and obj dangle once the object is freed.
    const Ref<Owner> owner(o);
    destroy(*obj);
    frames(20);
    EXPECT_FALSE(owner.alive());  // freed with its object: its log cannot be read any more
    EXPECT_EQ(rt.routine_count(), 0u);
}

TEST_F(Routines, DisablingTheComponentAloneDoesNotStopThem) {
    o.start_routine(o.scaled(0.1));
    o.set_enabled(false);
    frames(10);
    EXPECT_EQ(o.log.size(), 1u);
}

TEST_F(Routines, AnInactiveObjectCannotStartARoutine) {
    obj->set_active(false);
    EXPECT_EQ(o.start_routine(o.scaled(0.1)), 0u);
    EXPECT_TRUE(rt.log().contains("not started"));
}

TEST_F(Routines, AChildRunsToItsEndBeforeTheParentGoesOn) {
    o.start_routine(o.parent());
    // No frame has run yet: start_routine itself runs the parent, and the child inside it, up to
    // the first wait.
    EXPECT_EQ(o.log, (std::vector<std::string>{"parent:begin", "child:begin"}));
    frames(2);
    EXPECT_EQ(o.log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:end"}));
    o.log.clear();
    o.start_routine(o.parent_of_instant());
    EXPECT_EQ(o.log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(Routines, ARoutineThatHidesItsObjectEndsAtItsNextWait) {
    o.start_routine(o.hides_itself());
    frames(3);
    EXPECT_EQ(o.log, (std::vector<std::string>{"before", "still-running-until-it-waits"}));
    EXPECT_EQ(rt.routine_count(), 0u);
}

}  // namespace
