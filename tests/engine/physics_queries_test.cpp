// Ray casts and overlap queries against colliders that follow their transforms.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

// Queries in these tests often follow a change directly, with no frame between; where rt.frame is
// called, it stands for the end of a frame.
struct PhysicsQueries : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};

    // Boxes default to sides of 1, so the face towards a ray lies half a unit before the position:
    // a box at z = 10 is hit at 9.5.
    GameObject& box_at(std::string name, Vec3 position, Vec3 size = {1, 1, 1}, int layer = 0) {
        GameObject& o = create_object(std::move(name));
        o.set_layer(layer);
        o.transform().set_position(position);
        o.add<BoxCollider>(size);
        return o;
    }
    // A miss becomes "none", so hits and misses compare as strings and a failed check shows which
    // object was found instead.
    static std::string hit_name(const std::optional<RaycastHit>& hit) {
        return hit ? hit->game_object()->name() : std::string("none");
    }
};

// Compares each component on its own, so a failure names the axis that is off.
void expect_vec(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(PhysicsQueries, RayReportsDistancePointAndNormalOfEachShape) {
    // The sine and cosine of 45 degrees, the components of the turned box's normal.
    const float h = std::sqrt(0.5f);
    // build adds the collider to a target already placed at z = 10; distance and normal are what
    // the ray should report.
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
        Vec3 origin, direction;
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {"box face", [](GameObject& o) { o.add<BoxCollider>(Vec3(2, 2, 2)); }, {0, 0, 0}, {0, 0, 1}, 9, {0, 0, -1}},
        {"box from above, direction not unit", [](GameObject& o) { o.add<BoxCollider>(Vec3(2, 2, 2)); },
         {0.3f, 20, 10}, {0, -5, 0}, 19, {0, 1, 0}},
        {"box with centre offset", [](GameObject& o) { o.add<BoxCollider>(Vec3(1, 1, 1), Vec3(0, 0, 1)); },
         {0, 0, 0}, {0, 0, 1}, 10.5f, {0, 0, -1}},
        {"box turned 45 degrees",
         [](GameObject& o) {
             // At 45 degrees the box points an edge at the ray, at z = 10 - sqrt(2). The ray runs
             // 0.5 beside that edge, where the sloping face is 0.5 farther away, hence 10.5 -
             // sqrt(2).
             o.transform().set_rotation(euler(0, 45, 0));
             o.add<BoxCollider>(Vec3(2, 2, 2));
         },
         {0.5f, 0, 0}, {0, 0, 1}, 10.5f - std::sqrt(2.0f), {h, 0, -h}},
        {"box scaled by its object", [](GameObject& o) {
             // The depth of 2 becomes 8, so the near face moves from z = 9 to z = 6.
             o.transform().set_local_scale({1, 1, 4});
             o.add<BoxCollider>(Vec3(2, 2, 2));
         }, {0, 0, 0}, {0, 0, 1}, 6, {0, 0, -1}},
        {"sphere", [](GameObject& o) { o.add<SphereCollider>(1.0f); }, {0, 0, 0}, {0, 0, 1}, 9, {0, 0, -1}},
        {"sphere grazed off centre", [](GameObject& o) { o.add<SphereCollider>(1.0f); }, {0.6f, 0, 0}, {0, 0, 1},
         10 - 0.8f, {0.6f, 0, -0.8f}},
        {"capsule side", [](GameObject& o) { o.add<CapsuleCollider>(0.5f, 3.0f, 0); }, {0.8f, 0, 0}, {0, 0, 1},
         9.5f, {0, 0, -1}},
        {"capsule cap", [](GameObject& o) { o.add<CapsuleCollider>(0.5f, 3.0f, 0); }, {10, 0, 10}, {-1, 0, 0},
         8.5f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& target = create_object("target");
        target.transform().set_position({0, 0, 10});
        c.build(target);
        auto hit = physics().raycast(c.origin, c.direction);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->game_object(), &target);
        // The distance is in world units whatever the length of the direction: (0, -5, 0) from y =
        // 20 down to a face at y = 1 gives 19, not 19 / 5. The grazed sphere is met sqrt(1 - 0.36)
        // = 0.8 before its centre, so 9.2.
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        expect_vec(hit->normal, c.normal);
        // The direction has to be normalized here, since one row passes a vector of length 5.
        expect_vec(hit->point, c.origin + glm::normalize(c.direction) * c.distance);
        // The next target stands in the same place; after the frame this one is fully removed and
        // can't be hit in its stead.
        destroy(target);
        rt.frame(1.0 / 60);
    }
}

TEST_F(PhysicsQueries, NearestHitWinsAndLayerMaskSkipsLayers) {
    // Created from far to near, so the order of creation can't pass for the order by distance that
    // the checks below expect.
    box_at("far", {0, 0, 20});
    box_at("layer8", {0, 0, 10}, {1, 1, 1}, 8);
    box_at("near_trigger", {0, 0, 5}).get<BoxCollider>()->set_trigger(true);

    // The trigger at z = 5 is nearer, but by default triggers are passed over.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1})), "layer8");
    // -257: every layer but 8.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000, -257)), "far");
    // The mask has one bit per layer. With just bit 8 set the far box on layer 0 is ignored; with
    // bit 3 no box is left.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000, 1 << 8)), "layer8");
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000, 1 << 3)), "none");
    // Triggers only when asked.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000, all_layers, true)), "near_trigger");
    // The ray ends before the far box.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 19, -257)), "none");
    // The far box begins at z = 19.5: a ray of 19 falls short and one of 19.6 reaches it.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 19.6f, -257)), "far");

    auto all = physics().raycast_all({0, 0, 0}, {0, 0, 1}, 1000, all_layers, true);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.game_object()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"near_trigger", "layer8", "far"}));
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);

    // A layer changed at run time counts at once.
    rt.find_active("layer8")->set_layer(2);
    // The box now has layer 2, which the mask -257 includes, so it blocks the view to the far box.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000, -257)), "layer8");

    // The second argument is an end point, not a direction. The face is at z = 9.5, between the
    // two end points tried.
    EXPECT_EQ(hit_name(physics().linecast({0, 0, 0}, {0, 0, 9})), "none");
    EXPECT_EQ(hit_name(physics().linecast({0, 0, 0}, {0, 0, 9.6f})), "layer8");
}

TEST_F(PhysicsQueries, RayFromInsideAColliderPassesThroughIt) {
    // An enemy's eye sits inside its own head collider; its line of sight must not stop there.
    GameObject& head = create_object("head");
    head.add<SphereCollider>(0.5f);
    box_at("wall", {0, 0, 5});
    EXPECT_EQ(hit_name(physics().raycast({0, 0, 0}, {0, 0, 1})), "wall");
    // The wall alone: the collider around the origin is left out of the full list as well, not
    // just skipped as nearest.
    EXPECT_EQ(physics().raycast_all({0, 0, 0}, {0, 0, 1}).size(), 1u);
    // The same head is hit when the ray starts outside it, so it is the start inside that lets the
    // ray through.
    EXPECT_EQ(hit_name(physics().raycast({0, 0, -3}, {0, 0, 1})), "head");
}

TEST_F(PhysicsQueries, LongRaysKeepTheirPrecision) {
    GameObject& target = box_at("target", {30, 0, 400});
    // The crosshair casts 50000 units ahead; the hit must still be exact.
    auto hit = physics().raycast({30, 0, 0}, {0, 0, 1000}, 50000, -257);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->game_object(), &target);
    // The near face is at 400 - 0.5. The direction of length 1000 must not scale the result.
    EXPECT_NEAR(hit->distance, 399.5f, 1e-3f);
    // An infinite length is accepted; the ray points away from the target and ends in a plain
    // miss.
    EXPECT_FALSE(physics().raycast({30, 0, 0}, {0, 0, -1}, std::numeric_limits<float>::infinity()));
}

TEST_F(PhysicsQueries, BadInputFindsNothing) {
    // A valid ray along z would hit this box at 4.5, so the misses below are due to the input and
    // not to an empty scene.
    box_at("target", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero direction can't be normalized. The linecast between equal points at the end comes to
    // the same case.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(physics().raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, nan}));
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, -1));
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, nan));
    EXPECT_TRUE(physics().overlap_sphere({0, 0, 0}, -1).empty());
    EXPECT_TRUE(physics().overlap_sphere({0, 0, 0}, nan).empty());
    EXPECT_FALSE(physics().linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueries, CollidersLeaveAndRejoinWithTheirComponentAndObject) {
    // Two opposite actions; put_back must undo take_out completely, because the next way starts
    // from the same target.
    struct Way {
        const char* what;
        std::function<void(GameObject&)> take_out, put_back;
    };
    const Way ways[] = {
        {"component disabled", [](GameObject& o) { o.get<BoxCollider>()->set_enabled(false); },
         [](GameObject& o) { o.get<BoxCollider>()->set_enabled(true); }},
        {"object deactivated", [](GameObject& o) { o.set_active(false); }, [](GameObject& o) { o.set_active(true); }},
        {"parent deactivated", [](GameObject& o) { o.parent()->set_active(false); },
         [](GameObject& o) { o.parent()->set_active(true); }},
    };
    GameObject& parent = create_object("parent");
    GameObject& target = create_object("target", &parent);
    target.transform().set_position({0, 0, 5});
    target.add<BoxCollider>();
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        w.take_out(target);
        EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
        // The collider has left the world and isn't merely skipped by the query.
        EXPECT_EQ(physics().collider_count(), 0u);
        // Moved while out of the world: it comes back where it is now.
        target.transform().set_position({0, 0, 8});
        w.put_back(target);
        auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit);
        // The face at 8 - 0.5 shows that the move made while it was out was picked up on return; a
        // stale position would give 4.5.
        EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
        target.transform().set_position({0, 0, 5});
    }

    // A destroyed component leaves at the end of the frame; a destroyed object is skipped at once.
    destroy(*target.get<BoxCollider>());
    rt.frame(1.0 / 60);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(physics().collider_count(), 0u);
    // The object outlives its collider and can take another one, here of a different shape.
    target.add<SphereCollider>(0.5f);
    EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    // Destroying the parent takes the child with it. The ray misses at once, before the frame
    // ends, while the count is checked only after the frame.
    destroy(parent);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
    rt.frame(1.0 / 60);
    EXPECT_EQ(physics().collider_count(), 0u);
}

TEST_F(PhysicsQueries, MovedCollidersAreHitWhereTheyAreNowInTheSameFrame) {
    GameObject& root = create_object("enemy");
    GameObject& bone = create_object("bone", &root);
    bone.transform().set_local_position({0, 1, 0});
    bone.add<SphereCollider>(0.5f);
    // Lets the collider settle at its first position, so the queries below have to notice each
    // later change by themselves.
    rt.frame(1.0 / 60);

    // The parent moves, so the child's collider moves with it.
    root.transform().set_position({0, 0, 10});
    auto hit = physics().raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    // And again within the frame: scaled up, then re-parented away.
    root.transform().set_local_scale({2, 2, 2});
    hit = physics().raycast({0, 2, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // A scale of 2 lifts the bone from y = 1 to y = 2 and doubles its radius to 1, so the ray hits
    // at 10 - 1 = 9.
    EXPECT_NEAR(hit->distance, 9, 1e-4f);
    GameObject& other = create_object("other");
    other.transform().set_position({0, 0, -20});
    // With false the bone keeps its local position and not its place in the world: it jumps to (0,
    // 1, -20) and also loses the doubled scale, so the radius is 0.5 again.
    bone.transform().set_parent(&other, false);
    EXPECT_FALSE(physics().raycast({0, 2, 0}, {0, 0, 1}));
    hit = physics().raycast({0, 1, -30}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    // A new size is used at once too.
    bone.get<SphereCollider>()->set_radius(2);
    hit = physics().raycast({0, 1, -30}, {0, 0, 1});
    ASSERT_TRUE(hit);
    // From z = -30 to the centre at -20 are 10 units, less the new radius of 2.
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
}

TEST_F(PhysicsQueries, SyncCostFollowsWhatMoved) {
    std::vector<GameObject*> enemies;
    // 300 colliders in all, of which a single enemy's three are to be copied later.
    for (int i = 0; i < 100; ++i) {
        GameObject& e = create_object("enemy");
        e.transform().set_position({float(i) * 3, 0, 10});
        for (int k = 0; k < 3; ++k) {
            GameObject& part = create_object("part", &e);
            part.transform().set_local_position({0, float(k), 0});
            part.add<SphereCollider>(0.4f);
        }
        enemies.push_back(&e);
    }
    GameObject& unrelated = create_object("unrelated");  // no colliders below it
    // The first copy of all new colliders happens before the counter is read, so it isn't counted
    // below.
    rt.frame(1.0 / 60);
    const auto before = physics().stats().collider_syncs;

    enemies[7]->transform().translate({0, 0, 1});
    enemies[7]->transform().rotate({0, 10, 0});  // a second change before the query costs nothing more
    unrelated.transform().translate({1, 0, 0});
    // Enemy 7 stands at x = 21. The query brings the moved colliders up to date first, which is
    // where the three syncs come from.
    physics().raycast({21, 0, 0}, {0, 0, 1});
    EXPECT_EQ(physics().stats().collider_syncs - before, 3u);

    // Nothing moved: queries and frames copy nothing.
    physics().raycast({21, 0, 0}, {0, 0, 1});
    rt.frame(1.0 / 60);
    // The total is still 3, measured from the same start: neither the second ray nor the frame
    // added to it.
    EXPECT_EQ(physics().stats().collider_syncs - before, 3u);
}

TEST_F(PhysicsQueries, OverlapSphereFindsWhatTouchesIt) {
    box_at("box", {3, 0, 0}, {2, 2, 2});  // nearest face at x = 2
    // Its nearest point is 5 - 1 = 4 from the origin; that of the layer8 box is 3 - 0.5 = 2.5.
    GameObject& ball = create_object("ball");
    ball.transform().set_position({0, 0, -5});
    ball.add<SphereCollider>(1.0f);
    box_at("layer8", {0, 3, 0}, {1, 1, 1}, 8);
    GameObject& zone = box_at("zone", {0, 0, 0}, {10, 10, 10});
    zone.get<BoxCollider>()->set_trigger(true);

    // Sorted by name, so the checks don't depend on the order in which the query returns its
    // finds.
    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) out.push_back(c->game_object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The zone surrounds the origin but is a trigger, so it is missing here and in the next three
    // checks.
    EXPECT_EQ(names(physics().overlap_sphere({0, 0, 0}, 1.9f)), std::vector<std::string>{});
    EXPECT_EQ(names(physics().overlap_sphere({0, 0, 0}, 2.01f)), (std::vector<std::string>{"box"}));
    EXPECT_EQ(names(physics().overlap_sphere({0, 0, 0}, 4.1f)), (std::vector<std::string>{"ball", "box", "layer8"}));
    EXPECT_EQ(names(physics().overlap_sphere({0, 0, 0}, 4.1f, -257)), (std::vector<std::string>{"ball", "box"}));
    // The small sphere lies wholly inside the zone and touches none of its faces, yet it counts as
    // an overlap: the box is treated as solid.
    EXPECT_EQ(names(physics().overlap_sphere({0, 0, 0}, 0.1f, all_layers, true)), (std::vector<std::string>{"zone"}));
}

}  // namespace
