// Interface 2D boxes: placement from the transform, separating distance, and taking part only
// while active, enabled and on a simulated body.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

// Both boxes of a measurement live in this fixture's Runtime, which is made anew for each test.
struct Boxes2D : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};

    // size is in the object's own units and the transform scales it: a width of 10 under a scale
    // of 4 measures 40. turn is in degrees about z, the axis that points out of the canvas plane.
    BoxCollider2D& box(Vec2 at, Vec2 size, Vec3 scale = {1, 1, 1}, float turn = 0) {
        GameObject& o = create_object("item");
        o.transform().set_position({at, 0});
        o.transform().set_local_scale(scale);
        o.transform().set_rotation(euler(0, 0, turn));
        return o.add<BoxCollider2D>(size);
    }
};

TEST_F(Boxes2D, SeparatingDistanceOfApartTouchingAndOverlappingBoxes) {
    // The length of (1, 1). It turns a corner-to-corner direction into a unit normal, and gives 10
    // * diag as half the diagonal of a box with sides of 20.
    const float diag = std::sqrt(2.0f);
    // distance is negative for an overlap, and normal points from box A towards box B.
    struct Case {
        const char* what;
        Vec2 at, size;
        Vec3 scale;
        float turn;
        float distance;
        Vec2 normal;
    };
    // Box A: 100 x 40 canvas pixels centred at the origin.
    const Case cases[] = {
        {"apart along x", {130, 0}, {20, 20}, {1, 1, 1}, 0, 70, {1, 0}},
        {"apart below", {0, -60}, {20, 20}, {1, 1, 1}, 0, 30, {0, -1}},
        {"apart corner to corner", {70, 40}, {20, 20}, {1, 1, 1}, 0, std::sqrt(10.0f * 10 + 10 * 10), {1 / diag, 1 / diag}},
        {"touching", {60, 0}, {20, 20}, {1, 1, 1}, 0, 0, {0, 0}},
        {"overlapping by 5", {55, 0}, {20, 20}, {1, 1, 1}, 0, -5, {1, 0}},
        {"overlapping, shallower in y", {0, 25}, {200, 20}, {1, 1, 1}, 0, -5, {0, 1}},
        {"inside", {0, 0}, {10, 10}, {1, 1, 1}, 0, -25, {0, 1}},
        {"scaled by the object", {130, 0}, {10, 10}, {4, 1, 1}, 0, 60, {1, 0}},
        {"turned 45 degrees", {50 + 10 * diag + 3, 0}, {20, 20}, {1, 1, 1}, 45, 3, {1, 0}},
    };
    BoxCollider2D& a = box({0, 0}, {100, 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider2D& b = box(c.at, c.size, c.scale, c.turn);
        ColliderDistance2D d = physics().distance(a, b);
        ASSERT_TRUE(d.is_valid);
        // Along each axis the gap is the centre offset less both half sizes. Apart in x: 130 - 50
        // - 10 = 70. At a corner both gaps are 10, which gives sqrt(200). For an overlap the
        // shallower axis counts: "inside" has -55 in x and -25 in y, so -25 with a normal along y.
        EXPECT_NEAR(d.distance, c.distance, 1e-3f);
        // Touching, at distance 0, does not count as overlapped.
        EXPECT_EQ(d.is_overlapped(), c.distance < 0);
        // At distance 0 the normal is not checked, so the zeros in the "touching" row are no
        // expected value.
        if (c.distance != 0) {
            EXPECT_NEAR(d.normal.x, c.normal.x, 1e-3f);
            EXPECT_NEAR(d.normal.y, c.normal.y, 1e-3f);
        }
        // The points are on the shapes, the distance apart.
        if (c.distance > 0) {
            EXPECT_NEAR(glm::length(d.point_b - d.point_a), c.distance, 1e-3f);
        }
        // Symmetric.
        EXPECT_NEAR(physics().distance(b, a).distance, c.distance, 1e-3f);
        // Box A stays for all rows while B is replaced; the frame completes the removal before the
        // next row.
        destroy(b.game_object());
        rt.frame(1.0 / 60);
    }
}

TEST_F(Boxes2D, OffsetAndParentPlaceTheBox) {
    GameObject& panel = create_object("panel");
    panel.transform().set_position({-300, 0, 0});
    GameObject& item = create_object("button", &panel);
    item.transform().set_local_position({100, 0, 0});
    BoxCollider2D& b = item.add<BoxCollider2D>(Vec2(40, 40), Vec2(0, 10));
    BoxCollider2D& mid = box({0, 0}, {10, 10});
    // The button's centre is at x = -300 + 100 = -200. Half widths of 20 and 5 leave 175. The
    // offset of 10 in y still overlaps mid's height, so it adds nothing.
    EXPECT_NEAR(physics().distance(b, mid).distance, 200 - 20 - 5, 1e-3f);
    // The panel scrolls: the box follows at once.
    panel.transform().translate({200, 0, 0});
    // Now the centres differ by the offset alone: -25 in x, 10 - 20 - 5 = -15 in y, and the
    // shallower -15 is reported. No frame runs between the move and the query.
    EXPECT_NEAR(physics().distance(b, mid).distance, -5 - 10, 1e-3f);
    Box2D w = b.world_box();
    EXPECT_NEAR(w.center.x, 0, 1e-4f);
    EXPECT_NEAR(w.center.y, 10, 1e-4f);
}

TEST_F(Boxes2D, OnlyActiveEnabledSimulatedCollidersMeasure) {
    BoxCollider2D& a = box({0, 0}, {10, 10});
    BoxCollider2D& b = box({100, 0}, {10, 10});
    Rigidbody2D& body = b.game_object().add<Rigidbody2D>();
    // A kinematic body still takes part; what takes the collider out is simulated, below. Box a
    // has no body at all and measures too.
    body.is_kinematic = true;
    EXPECT_TRUE(physics().distance(a, b).is_valid);
    body.simulated = false;
    EXPECT_FALSE(physics().distance(a, b).is_valid);
    body.simulated = true;
    b.set_enabled(false);
    EXPECT_FALSE(physics().distance(a, b).is_valid);
    b.set_enabled(true);
    // This time it is the other box that is out: one missing side is enough to make the result
    // invalid.
    a.game_object().set_active(false);
    EXPECT_FALSE(physics().distance(a, b).is_valid);
    a.game_object().set_active(true);

    // Taken off at run time and put back, as a level row does with its buttons.
    GameObject& button = b.game_object();
    // button was fetched through b beforehand, because b can't be used once its removal is
    // complete. The object itself survives losing both components.
    destroy(*button.get<Rigidbody2D>());
    destroy(b);
    rt.frame(1.0 / 60);
    EXPECT_EQ(button.get<BoxCollider2D>(), nullptr);
    EXPECT_EQ(button.get<Rigidbody2D>(), nullptr);
    button.add<Rigidbody2D>();
    BoxCollider2D& again = button.add<BoxCollider2D>(Vec2(30, 10));
    // The half width is now 15 instead of 5: 100 - 15 - 5 = 80, so the new collider's size is in
    // use and nothing of the old one remains.
    EXPECT_NEAR(physics().distance(a, again).distance, 100 - 15 - 5, 1e-3f);
}

}  // namespace
