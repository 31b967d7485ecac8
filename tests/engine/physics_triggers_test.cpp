// Trigger volumes: enter and exit once per overlap, on the components of both objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

// Writes "object.enter(other)" / "object.exit(other)" for every callback it gets.
class Listener : public Component {
public:
    // Keeps a pointer to the caller's vector, so that vector must outlive the listener. Listeners
    // sharing one vector also record the order of callbacks across objects.
    explicit Listener(std::vector<std::string>& log) : log_(&log) {}
    void on_trigger_enter(Collider& other) override {
        log_->push_back(game_object().name() + ".enter(" + other.game_object().name() + ")");
        // Runs after the line above is logged, so an enter whose hook changes the scene still
        // shows up in the log before the effects of that change.
        if (on_enter) on_enter(other);
    }
    void on_trigger_exit(Collider& other) override {
        log_->push_back(game_object().name() + ".exit(" + other.game_object().name() + ")");
    }
    // Optional hook for acting from inside an enter callback; while it is empty, the event is only
    // logged.
    std::function<void(Collider&)> on_enter;

private:
    std::vector<std::string>* log_;
};

struct Triggers : ::testing::Test {
    std::vector<std::string> log;  // declared first: the runtime's teardown may still report into it
    Runtime rt{RuntimeConfig{.log_echo = false}};

    // The default size of 4 puts the faces 2 units from the centre on each axis, which the
    // distances in the tests rely on.
    GameObject& zone(Vec3 at = {0, 0, 0}, Vec3 size = {4, 4, 4}) {
        GameObject& o = create_object("zone");
        o.transform().set_position(at);
        o.add<BoxCollider>(size).set_trigger(true);
        o.add<Listener>(log);
        return o;
    }
    // A plain, non-trigger sphere of radius 0.5 without a rigid body, so a test moves it through
    // its transform.
    GameObject& ball(std::string name, Vec3 at) {
        GameObject& o = create_object(std::move(name));
        o.transform().set_position(at);
        o.add<SphereCollider>(0.5f);
        o.add<Listener>(log);
        return o;
    }
    void frame() { rt.frame(1.0 / 60); }
    // Returns the events since the last call and leaves the log empty. The vector object itself
    // stays in place, so the pointers held by listeners remain valid.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(Triggers, EnterAndExitOnceForBothSides) {
    zone();
    GameObject& b = ball("ball", {0, 0, 10});
    frame();
    EXPECT_EQ(take(), Log{});

    // Moved by its transform (no rigid body): a fixed trigger still sees it come in.
    b.transform().set_position({0, 0, 2.2f});
    frame();
    // At z = 2.2 the ball reaches in to 1.7, past the face at 2. The trigger's side is expected
    // first, then the ball's.
    EXPECT_EQ(take(), (Log{"zone.enter(ball)", "ball.enter(zone)"}));
    // One overlapping pair counts once, although it produced two callbacks.
    EXPECT_EQ(physics().trigger_overlap_count(), 1u);
    // Five steps take the ball from z = 2.2 to 0.7, and staying inside must add no further enters.
    for (int i = 0; i < 5; ++i) {
        b.transform().translate({0, 0, -0.3f});  // still inside
        frame();
    }
    EXPECT_EQ(take(), Log{});

    b.transform().set_position({0, 0, 2.6f});  // just outside the face at z = 2
    frame();
    EXPECT_EQ(take(), (Log{"zone.exit(ball)", "ball.exit(zone)"}));
    frame();
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(physics().trigger_overlap_count(), 0u);
}

TEST_F(Triggers, ColliderCreatedInsideAndWaysOfEndingTheOverlap) {
    // One way to end an overlap: the action to take and the exact log expected after it.
    struct Way {
        const char* what;
        std::function<void(GameObject& zone, GameObject& ball)> end;
        Log want;
    };
    const Way ways[] = {
        // A disabled collider on an active object: both objects hear the exit.
        {"ball's collider disabled", [](GameObject&, GameObject& b) { b.get<SphereCollider>()->set_enabled(false); },
         {"zone.exit(ball)", "ball.exit(zone)"}},
        {"zone's collider disabled", [](GameObject& z, GameObject&) { z.get<BoxCollider>()->set_enabled(false); },
         {"zone.exit(ball)", "ball.exit(zone)"}},
        // An object that goes away hears nothing more; the other side hears the exit.
        {"ball deactivated", [](GameObject&, GameObject& b) { b.set_active(false); }, {"zone.exit(ball)"}},
        {"zone destroyed", [](GameObject& z, GameObject&) { destroy(z); }, {"ball.exit(zone)"}},
        {"ball's collider destroyed", [](GameObject&, GameObject& b) { destroy(*b.get<SphereCollider>()); },
         {"zone.exit(ball)", "ball.exit(zone)"}},
        {"trigger flag cleared", [](GameObject& z, GameObject&) { z.get<BoxCollider>()->set_trigger(false); },
         {"zone.exit(ball)", "ball.exit(zone)"}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        GameObject& z = zone();
        GameObject& b = ball("ball", {0, 0, 0});
        frame();
        EXPECT_EQ(take(), (Log{"zone.enter(ball)", "ball.enter(zone)"}));
        // Taken before the action because it may destroy either object; the plain references must
        // not be used after that.
        const Ref<GameObject> zr(z), br(b);
        w.end(z, b);
        // The second frame would expose an exit that is reported twice.
        frame();
        frame();
        EXPECT_EQ(take(), w.want);
        // Only the survivors are destroyed here. The overlap has already ended, so removing them
        // must log nothing, and the next way starts with no colliders left over.
        for (const Ref<GameObject>& o : {zr, br})
            if (o) destroy(*o);
        frame();
        EXPECT_EQ(take(), Log{});
        EXPECT_EQ(physics().collider_count(), 0u);
    }
}

TEST_F(Triggers, ReEnabledColliderEntersAgain) {
    zone();
    GameObject& b = ball("ball", {0, 0, 0});
    frame();
    // Each switch gets a frame of its own, so the exit is delivered before the collider comes
    // back. The log is read once at the end to check the order of all three events.
    b.get<SphereCollider>()->set_enabled(false);
    frame();
    b.get<SphereCollider>()->set_enabled(true);
    frame();
    EXPECT_EQ(take(), (Log{"zone.enter(ball)", "ball.enter(zone)", "zone.exit(ball)", "ball.exit(zone)",
                           "zone.enter(ball)", "ball.enter(zone)"}));
}

TEST_F(Triggers, DetectsFixedAndKinematicCollidersButNotTriggersOfTheSameObject) {
    GameObject& z = zone({0, 0, 0}, {10, 2, 10});
    // A second trigger on the zone's own object never pairs with it.
    z.add<SphereCollider>(1.0f).set_trigger(true);
    GameObject& wall = create_object("wall");
    wall.add<BoxCollider>(Vec3(1, 5, 1));  // fixed, overlapping from the start
    wall.add<Listener>(log);
    GameObject& lift = create_object("lift");
    lift.transform().set_position({3, 10, 0});
    // At x = 3 with radius 0.5 the lift comes no nearer than x = 2.5, clear of the sphere trigger
    // that ends at x = 1, so it can only meet the box.
    lift.add<CapsuleCollider>(0.5f, 2.0f);
    lift.add<Rigidbody>().set_kinematic(true);
    lift.add<Listener>(log);
    frame();
    // Pairs are made per collider, not per object: the wall overlaps both the box and the sphere
    // of the zone, giving two enters on each side.
    EXPECT_EQ(take(), (Log{"zone.enter(wall)", "wall.enter(zone)", "zone.enter(wall)", "wall.enter(zone)"}));

    // Lowers the lift from y = 10 to 0, into the box that spans y = -1 to 1; crossing the face and
    // going deeper must give a single enter.
    for (int i = 0; i < 10; ++i) {
        lift.transform().translate({0, -1, 0});
        frame();
    }
    EXPECT_EQ(take(), (Log{"zone.enter(lift)", "lift.enter(zone)"}));
}

TEST_F(Triggers, CallbackThatDisablesAnotherColliderIsSafe) {
    GameObject& z = zone();
    GameObject& a = ball("a", {0, 0, 10});
    GameObject& b = ball("b", {0, 0, 10});
    b.transform().set_position({0, 1, 10});
    // The first enter switches the other ball's collider off, before its own enter is delivered.
    z.get<Listener>()->on_enter = [&](Collider& other) {
        // Picks whichever ball did not just enter: when a arrives first, b is switched off.
        GameObject& victim = &other.game_object() == &a ? b : a;
        victim.get<SphereCollider>()->set_enabled(false);
    };
    // Both balls move in before the same frame, so both overlaps are due together when the hook
    // runs.
    a.transform().set_position({0, 0, 0});
    b.transform().set_position({0, 1, 0});
    frame();
    frame();
    // The enter in progress still reaches a, while b gets neither an enter nor, in the second
    // frame, an exit for an overlap it was never told about.
    EXPECT_EQ(take(), (Log{"zone.enter(a)", "a.enter(zone)"}));
    EXPECT_EQ(physics().trigger_overlap_count(), 1u);
}

TEST_F(Triggers, NothingHappensWhileTheGameIsPaused) {
    zone();
    GameObject& b = ball("ball", {0, 0, 10});
    frame();
    rt.time().set_time_scale(0);
    b.transform().set_position({0, 0, 0});
    frame();
    EXPECT_EQ(take(), Log{});
    // Queries still see it where it is.
    EXPECT_EQ(physics().raycast({0, 5, 0}, {0, -1, 0})->game_object(), &b);
    // The move made during the pause is not lost: the enter arrives with the first frame after
    // time runs again.
    rt.time().set_time_scale(1);
    frame();
    EXPECT_EQ(take(), (Log{"zone.enter(ball)", "ball.enter(zone)"}));
}

}  // namespace
