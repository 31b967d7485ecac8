// Rigid bodies: dynamic ones fall, collide and write their pose back; kinematic ones follow their
// transforms; constraints, gravity switches and the steady-frame cost.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/runtime.hpp"
#include "ui_alloc_count.hpp"

namespace {

using namespace engine;

// Every frame in these tests lasts 1/60 s, so frame counts translate directly into seconds: 60
// frames are one second.
struct Bodies : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};

    // A cube with sides of 1 and a mass of 2. Its centre is half a unit above its lower face,
    // which is where the 0.5 in the checks comes from.
    GameObject& crate(Vec3 at) {
        GameObject& o = create_object("crate");
        o.transform().set_position(at);
        o.add<BoxCollider>();
        o.add<Rigidbody>(2.0f);
        return o;
    }
    // One unit thick and centred at -0.5, so the top face lies at y = 0. Without a Rigidbody it
    // stays fixed.
    GameObject& floor() {
        GameObject& o = create_object("floor");
        o.transform().set_position({0, -0.5f, 0});
        o.add<BoxCollider>(Vec3(50, 1, 50));
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

TEST_F(Bodies, DynamicBodyFallsAndWritesItsPoseBack) {
    GameObject& c = crate({0, 100, 0});
    frames(60);
    // One second of fall in 60 fixed steps of semi-implicit integration: g * dt^2 * n(n+1)/2.
    const float dt = Physics::fixed_step;
    // With n = 60 and a step of 1/60 this is 9.81 * 1830 / 3600 = 4.987. The continuous formula
    // gives 4.905, which is off by more than the tolerance of 0.01.
    const float fallen = 9.81f * dt * dt * 60 * 61 / 2;
    EXPECT_NEAR(c.transform().position().y, 100 - fallen, 1e-2f);
    EXPECT_NEAR(c.get<Rigidbody>()->velocity().y, -9.81f, 1e-2f);
    // Its collider went along: the ray finds it where the transform says.
    auto hit = physics().raycast({0, 200, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object(), &c);
    // The ray comes from above and meets the top face, half a unit over the centre.
    EXPECT_NEAR(hit->point.y, c.transform().position().y + 0.5f, 1e-3f);
}

TEST_F(Bodies, BodyComesToRestOnAFixedCollider) {
    floor();
    GameObject& c = crate({0, 3, 0});
    // The fall of 2.5 units takes about 0.7 s; the rest of the three seconds lets the crate
    // settle.
    frames(180);
    EXPECT_NEAR(c.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(c.get<Rigidbody>()->velocity()), 0, 0.05f);
}

TEST_F(Bodies, GravityConstraintsAndDragStepTheBodyAsSet) {
    // The three flags are the expected outcomes: drops in y, turns about y, moves along z.
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> set;
        bool falls, turns, slides;
    };
    const Case cases[] = {
        {"free", [](Rigidbody&) {}, true, true, true},
        {"gravity off", [](Rigidbody& rb) { rb.set_use_gravity(false); }, false, true, true},
        {"rotation frozen", [](Rigidbody& rb) { rb.set_constraints(RigidbodyConstraints::freeze_rotation); }, true,
         false, true},
        {"height frozen", [](Rigidbody& rb) { rb.set_constraints(RigidbodyConstraints::freeze_position_y); }, false,
         true, true},
        {"all frozen", [](Rigidbody& rb) { rb.set_constraints(RigidbodyConstraints::freeze_all); }, false, false, false},
        {"kinematic", [](Rigidbody& rb) { rb.set_kinematic(true); }, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& c = crate({0, 10, 0});
        Rigidbody& rb = *c.get<Rigidbody>();
        // The setting is made before the spin and the impulse, so a frozen or kinematic body has
        // to ignore pushes that come afterwards.
        k.set(rb);
        // In radians per second: half a second gives about 1.5, well over the 0.5 that counts as
        // turned.
        rb.set_angular_velocity({0, 3, 0});
        rb.add_force({0, 0, 60}, ForceMode::impulse);  // 30 units / s sideways on a mass of 2
        frames(30);
        const Vec3 p = c.transform().position();
        // Half a second of free fall is about 1.27 units, from 10 down to 8.73; a body that
        // doesn't fall stays at 10.
        EXPECT_EQ(p.y < 9.5f, k.falls) << p.y;
        const float turned = glm::angle(c.transform().rotation());
        EXPECT_EQ(turned > 0.5f, k.turns) << turned;
        // 30 units per second for 30 frames make 15.
        EXPECT_NEAR(p.z, k.slides ? 15 : 0, 0.5f);
        // The next crate starts at the same place, so this one must be gone or the two would
        // collide.
        destroy(c);
        frames(1);
    }
}

TEST_F(Bodies, DragAidGrabsAndReleasesABody) {
    // What the menu's drag aid does: stop the body, switch gravity off, freeze its rotation, move
    // it by hand; on release, gravity back and every constraint released.
    GameObject& c = crate({0, 5, 0});
    Rigidbody& rb = *c.get<Rigidbody>();
    frames(10);
    // Switching gravity off stops the acceleration only; the speed gained in the ten frames of
    // falling has to be cleared separately.
    rb.set_velocity({0, 0, 0});
    rb.set_use_gravity(false);
    rb.set_constraints(RigidbodyConstraints::freeze_rotation);
    for (int i = 0; i < 20; ++i) {
        // The last pass has i = 19, so the crate ends at x = 1.9, the value checked below.
        rb.move_position({float(i) * 0.1f, 6, 0});
        c.transform().rotate_around_axis({0, 1, 0}, 100.0f / 60, Space::world);  // turned by the player
        frames(1);
    }
    EXPECT_NEAR(c.transform().position().x, 1.9f, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, 6, 1e-3f);
    // 20 frames at 100 degrees per second are 33.3 degrees. The frozen rotation holds back the
    // simulation, not a turn written to the transform.
    EXPECT_NEAR(glm::degrees(glm::angle(c.transform().rotation())), 20 * 100.0f / 60, 0.1f);
    rb.set_use_gravity(true);
    rb.set_constraints(RigidbodyConstraints::none);
    frames(30);
    // From y = 6 half a second of fall leads to about 4.73, so gravity works again after the
    // release.
    EXPECT_LT(c.transform().position().y, 5.5f);
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::none);
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushes) {
    floor();
    GameObject& pusher = create_object("pusher");
    pusher.transform().set_position({-3, 1, 0});
    pusher.add<BoxCollider>(Vec3(1, 2, 2));
    // Kinematic from the start, before any frame runs, so gravity gets no chance to move it.
    pusher.add<Rigidbody>().set_kinematic(true);
    GameObject& c = crate({0, 0.5f, 0});
    frames(10);
    // 90 steps of 0.05 are 4.5 units, from x = -3 to 1.5. The pusher's front face starts at -2.5
    // and meets the crate's at -0.5 after about 40 frames.
    for (int i = 0; i < 90; ++i) {
        pusher.transform().translate({0.05f, 0, 0});
        frames(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 1, 1e-4f);  // gravity does not move it
    // The crate was pushed ahead of the pusher's face at x = 2.
    EXPECT_GT(c.transform().position().x, 2.4f);
}

TEST_F(Bodies, BodyKeepsItsSettingsAcrossDeactivationAndCollidersJoinLate) {
    GameObject& c = create_object("late");
    c.transform().set_position({0, 10, 0});
    Rigidbody& rb = c.add<Rigidbody>();
    rb.set_use_gravity(false);
    rb.set_velocity({1, 0, 0});
    c.add<SphereCollider>(0.5f);  // added after the body: it joins the body's shape
    frames(60);
    EXPECT_NEAR(c.transform().position().x, 1, 1e-2f);
    c.set_active(false);
    // Frames spent inactive must not move the body. The end position is 2 after 120 active frames;
    // these ten would add 0.17, more than the tolerance allows.
    frames(10);
    c.set_active(true);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-4f);
    frames(60);
    EXPECT_NEAR(c.transform().position().x, 2, 2e-2f);
    // Coming back must not register the body a second time.
    EXPECT_EQ(physics().body_count(), 1u);
    destroy(c);
    frames(1);
    EXPECT_EQ(physics().body_count(), 0u);
    EXPECT_EQ(physics().collider_count(), 0u);
}

TEST_F(Bodies, SteadyFramesAllocateNothing) {
    // A busy level in small: moving enemies with several colliders, a trigger, falling bodies,
    // line-of-sight rays every frame.
    floor();
    GameObject& zone = create_object("zone");
    zone.add<BoxCollider>(Vec3(6, 6, 6)).set_trigger(true);
    std::vector<GameObject*> enemies;
    // Eight columns and five rows, 2 units apart. Each enemy moves as a whole, but its three
    // colliders sit on child objects and have to follow.
    for (int i = 0; i < 40; ++i) {
        GameObject& e = create_object("enemy");
        e.transform().set_position({float(i % 8) * 2 - 8, 1, float(i / 8) * 2 - 4});
        for (int k = 0; k < 3; ++k) {
            GameObject& part = create_object("part", &e);
            part.transform().set_local_position({0, float(k) * 0.6f, 0});
            part.add<SphereCollider>(0.3f);
        }
        enemies.push_back(&e);
    }
    for (int i = 0; i < 5; ++i) crate({float(i) * 2 - 4, 3, 8});
    // Declared outside the frame function and passed in to be filled, so its storage is reused
    // instead of being allocated in each frame.
    std::vector<RaycastHit> hits;
    auto frame = [&](int n) {
        // A sine makes the enemies sway back and forth, so they move in nearly every frame without
        // wandering off.
        const float s = std::sin(float(n) * 0.05f);
        for (GameObject* e : enemies) e->transform().translate({s * 0.05f, 0, 0});
        // The ray starts at the centre of the enemy's own top sphere, whose local height is 2 *
        // 0.6 = 1.2. A ray that begins inside a collider passes through it. The mask -257 leaves
        // out layer 8.
        for (GameObject* e : enemies) physics().raycast(e->transform().position() + Vec3(0, 1.2f, 0), {0, 0, 1}, 30, -257);
        physics().raycast_all({-10, 1, 0}, {1, 0, 0}, 30, all_layers, true, hits);
        rt.frame(1.0 / 60);
    };
    for (int n = 0; n < 240; ++n) frame(n);  // warm up: pools and pair caches reach their size
    const auto before = physics().stats();
    int allocations = 0;
    {
        // Limited to this block, so the count covers the 120 measured frames and not the checks
        // after them, which may allocate.
        alloc_count::Counting counting;
        for (int n = 240; n < 360; ++n) frame(n);
        allocations = counting.allocations();
    }
    const auto after = physics().stats();
    EXPECT_EQ(after.bullet_allocations, before.bullet_allocations);
    EXPECT_EQ(allocations, 0);
    // 40 enemies with 3 colliders each are 120 syncs per frame over 120 frames. Without this lower
    // bound the zero above could come from frames that did no work.
    EXPECT_GE(after.collider_syncs - before.collider_syncs, 120u * 120u);
    // One fixed step for each frame of 1/60 s.
    EXPECT_EQ(after.substeps - before.substeps, 120u);
}

}  // namespace
