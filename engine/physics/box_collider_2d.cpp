#include "engine/physics/box_collider_2d.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {

std::array<Vec2, 4> corners(const Box2D& b) {
    const Vec2 x = b.axis_x * b.half.x, y = b.axis_y * b.half.y;
    return {b.center - x - y, b.center + x - y, b.center + x + y, b.center - x + y};
}

// Projection of a box onto a unit axis: [centre - extent, centre + extent].
void project(const Box2D& b, Vec2 axis, float& lo, float& hi) {
    const float c = glm::dot(b.center, axis);
    const float e = b.half.x * std::abs(glm::dot(b.axis_x, axis)) + b.half.y * std::abs(glm::dot(b.axis_y, axis));
    lo = c - e;
    hi = c + e;
}

Vec2 closest_on_segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

Box2D BoxCollider2D::world_box() const {
    const Transform& t = transform();
    Box2D b;
    const Vec3 c = t.transform_point(Vec3(offset, 0));
    b.center = Vec2(c);
    const Vec3 ax = t.rotation() * Vec3(1, 0, 0);
    const Vec2 x(ax.x, ax.y);
    const float len = glm::length(x);
    b.axis_x = len > 1e-6f ? x / len : Vec2(1, 0);
    b.axis_y = Vec2(-b.axis_x.y, b.axis_x.x);
    const Vec3 s = glm::abs(t.lossy_scale());
    b.half = glm::abs(size) * Vec2(s.x, s.y) * 0.5f;
    return b;
}

Rigidbody2D* BoxCollider2D::attached_rigidbody() const { return game_object().get<Rigidbody2D>(); }

bool BoxCollider2D::takes_part() const {
    if (!is_active_and_enabled()) return false;
    const Rigidbody2D* body = attached_rigidbody();
    return !body || body->simulated;
}

ColliderDistance2D BoxCollider2D::distance(const BoxCollider2D& other) const {
    ColliderDistance2D r;
    if (!takes_part() || !other.takes_part()) return r;
    r.is_valid = true;
    const Box2D a = world_box(), b = other.world_box();

    // Separating axes: overlap on all four means the boxes overlap; the depth is the shortest
    // move that parts them.
    const std::array<Vec2, 4> axes{a.axis_x, a.axis_y, b.axis_x, b.axis_y};
    float depth = std::numeric_limits<float>::infinity();
    Vec2 depth_axis(1, 0);
    bool separated = false;
    for (Vec2 axis : axes) {
        float a_lo, a_hi, b_lo, b_hi;
        project(a, axis, a_lo, a_hi);
        project(b, axis, b_lo, b_hi);
        if (a_hi < b_lo || b_hi < a_lo) {
            separated = true;
            break;
        }
        // How far B would have to move along the axis, either way, to come free of A.
        const float forward = a_hi - b_lo, backward = b_hi - a_lo;
        if (std::min(forward, backward) < depth) {
            depth = std::min(forward, backward);
            depth_axis = forward <= backward ? axis : -axis;  // from A towards B
        }
    }

    if (!separated) {
        r.distance = -depth;
        r.normal = depth_axis;
        // B's deepest corner along the normal, and the point of A's face it would be pushed to.
        const auto cb = corners(b);
        Vec2 deepest = cb[0];
        for (Vec2 c : cb)
            if (glm::dot(c, depth_axis) < glm::dot(deepest, depth_axis)) deepest = c;
        r.point_b = deepest;
        r.point_a = deepest + depth_axis * depth;
        return r;
    }

    // Separated convex shapes: the nearest pair is a corner of one and an edge of the other.
    const auto ca = corners(a), cb = corners(b);
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](const std::array<Vec2, 4>& from, const std::array<Vec2, 4>& to, bool from_a) {
        for (Vec2 p : from)
            for (int i = 0; i < 4; ++i) {
                const Vec2 q = closest_on_segment(p, to[i], to[(i + 1) % 4]);
                const float d = glm::length(q - p);
                if (d < best) {
                    best = d;
                    r.point_a = from_a ? p : q;
                    r.point_b = from_a ? q : p;
                }
            }
    };
    consider(ca, cb, true);
    consider(cb, ca, false);
    r.distance = best;
    const Vec2 d = r.point_b - r.point_a;
    r.normal = best > 0 ? d / best : Vec2(0);
    return r;
}

}  // namespace engine
