/*
 * Holds what the colliders do outside the physics service: registration, setters and the exact
 * geometry. The setters store a sanitised dimension and go through shape_changed, which tells the
 * service only while the collider is registered. world_shape combines a collider with its
 * transform into a plain world-space shape, and closest_point and ray_hit work on that shape
 * alone. The service hands them the shape it stored at its last sync, while a collider's own
 * closest_point and contains build a fresh one and so also work when it is disabled.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/world_shape.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
// NaN and infinity become 0 and a negative size loses its sign, so -2 is stored as 2. world_shape
// later lifts results that are too small to min_dimension.
float dimension(float v) { return std::isfinite(v) ? std::abs(v) : 0.0f; }
Vec3 dimension(Vec3 v) { return {dimension(v.x), dimension(v.y), dimension(v.z)}; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Collider

Collider::~Collider() {
    // Normally gone already (on_disable runs before destruction); this keeps the world clean
    // if a collider is ever freed while still registered.
    if (proxy_ && Runtime::exists()) Runtime::current().physics().remove(*this);
}

void Collider::on_enable() { game_object().runtime().physics().add(*this); }
// Removal ends the overlaps already reported, so on_trigger_exit callbacks may run inside this
// call.
void Collider::on_disable() { game_object().runtime().physics().remove(*this); }

void Collider::set_trigger(bool trigger) {
    if (trigger == is_trigger_) return;
    // Set before the call below, because retrigger compares this flag with the proxy's copy. An
    // unregistered collider needs no call: add reads the flag.
    is_trigger_ = trigger;
    if (proxy_) game_object().runtime().physics().retrigger(*this);
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

// Only queues the object. The next sync compares dimensions and rebuilds once, however many
// setters ran before it.
void Collider::shape_changed() {
    if (proxy_) game_object().runtime().physics().reshape(*this);
}

// Looks on this object only, not its parents, and takes the first registered body in component
// order.
Rigidbody* Collider::attached_rigidbody() const {
    for (auto& c : game_object().components())
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->in_world()) return rb;
    return nullptr;
}

Vec3 Collider::closest_point(Vec3 point) const {
    bool inside = false;
    return detail::closest_point(detail::world_shape(*this), point, inside);
}

bool Collider::contains(Vec3 point) const {
    bool inside = false;
    detail::closest_point(detail::world_shape(*this), point, inside);
    return inside;
}

// ---------------------------------------------------------------------------------------------
// Shapes

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : Collider(Shape::box, center), size_(dimension(size)) {}

void BoxCollider::set_size(Vec3 size) {
    size_ = dimension(size);
    shape_changed();
}

SphereCollider::SphereCollider(float radius, Vec3 center) : Collider(Shape::sphere, center), radius_(dimension(radius)) {}

void SphereCollider::set_radius(float radius) {
    radius_ = dimension(radius);
    shape_changed();
}

// A bad direction falls back to Y here, whereas set_direction keeps the current one.
CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vec3 center)
    : Collider(Shape::capsule, center),
      radius_(dimension(radius)),
      height_(dimension(height)),
      direction_(direction >= 0 && direction <= 2 ? direction : 1) {}

void CapsuleCollider::set_radius(float radius) {
    radius_ = dimension(radius);
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = dimension(height);
    shape_changed();
}

void CapsuleCollider::set_direction(int direction) {
    if (direction < 0 || direction > 2) return;
    direction_ = direction;
    shape_changed();
}

// ---------------------------------------------------------------------------------------------
// Geometry

namespace detail {

WorldShape world_shape(const Collider& collider) {
    const Transform& t = collider.transform();
    // Sizes use the magnitude of the scale, while the offset below keeps its sign so that
    // mirroring moves the centre. With x scale -2, a box of size 1 gets half extent 1 and a centre
    // at 1 gets offset -2.
    const Vec3 scale = dimension(t.lossy_scale());
    WorldShape s;
    s.kind = collider.shape();
    // Scaled but not rotated: rebuild_body places the shape with it inside a body that carries the
    // rotation itself.
    s.offset = collider.center() * t.lossy_scale();
    s.center = t.transform_point(collider.center());
    s.rotation = t.rotation();
    switch (s.kind) {
        case Collider::Shape::box: {
            auto& box = static_cast<const BoxCollider&>(collider);
            s.half = glm::max(box.size() * scale * 0.5f, Vec3(min_dimension));
            break;
        }
        case Collider::Shape::sphere: {
            auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere stays a sphere under uneven scale by following the largest axis: radius 0.5
            // at scale (1, 2, 3) gives 1.5.
            s.radius = std::max(sphere.radius() * std::max({scale.x, scale.y, scale.z}), min_dimension);
            break;
        }
        case Collider::Shape::capsule: {
            auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int a = capsule.direction();
            s.axis = a;
            // The remainders pick the two axes across the capsule; for Y (1) they are 2 and 0.
            const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            s.radius = std::max(capsule.radius() * across, min_dimension);
            const float half_height = capsule.height() * scale[a] * 0.5f;
            // The caps take their radius from each end. Radius 0.5 and height 2 leave a half
            // segment of 0.5; at scale (2, 1, 1) along Y the radius grows to 1 and the segment
            // shrinks to 0, a sphere.
            s.half_segment = std::max(half_height - s.radius, 0.0f);
            break;
        }
    }
    return s;
}

// Works in the shape's own axes, then turns the result back. A point inside or on the surface is
// returned untouched, without rounding from the round trip.
Vec3 closest_point(const WorldShape& s, Vec3 p, bool& inside) {
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 local = inv * (p - s.center);
    Vec3 nearest = local;
    switch (s.kind) {
        case Collider::Shape::box:
            inside = std::abs(local.x) <= s.half.x && std::abs(local.y) <= s.half.y && std::abs(local.z) <= s.half.z;
            if (inside) return p;
            nearest = glm::clamp(local, -s.half, s.half);
            break;
        case Collider::Shape::sphere:
        case Collider::Shape::capsule: {
            // A sphere is a capsule without a segment.
            Vec3 axis_point(0);
            if (s.kind == Collider::Shape::capsule)
                axis_point[s.axis] = std::clamp(local[s.axis], -s.half_segment, s.half_segment);
            const Vec3 d = local - axis_point;
            const float len2 = glm::dot(d, d);
            inside = len2 <= s.radius * s.radius;
            // Beyond this return the squared length exceeds the squared radius, so the division
            // below is not by zero.
            if (inside) return p;
            nearest = axis_point + d * (s.radius / std::sqrt(len2));
            break;
        }
    }
    return s.center + s.rotation * nearest;
}

namespace {

// Entry of a ray into a sphere of radius r at the origin (local coordinates).
bool ray_sphere(Vec3 o, Vec3 d, float r, float& t) {
    // With d of unit length the hits solve t² + 2bt + c = 0, and the smaller root is the entry.
    // From (0, 0, -5) along +Z with r = 1, b is -5, c is 24 and t is 4.
    const float b = glm::dot(o, d);
    const float c = glm::dot(o, o) - r * r;
    if (c <= 0) return false;  // starts inside
    const float disc = b * b - c;
    // Starting outside with b > 0, the ray moves away from the centre, so both roots lie behind
    // it.
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

// `dir` must have unit length; rotation preserves it, so t is a world distance. `t` may be
// overwritten even on a miss, but `normal` is set only on a hit.
bool ray_hit(const WorldShape& s, Vec3 origin, Vec3 dir, float max_t, float& t, Vec3& normal) {
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 o = inv * (origin - s.center);
    const Vec3 d = inv * dir;
    Vec3 local_normal(0);
    switch (s.kind) {
        case Collider::Shape::box: {
            // Slabs: the entry is the latest of the three entries.
            float t_in = -std::numeric_limits<float>::infinity(), t_out = std::numeric_limits<float>::infinity();
            int face = -1;
            for (int i = 0; i < 3; ++i) {
                // Parallel to this slab: the ray misses if it starts outside, otherwise the slab
                // sets no limit.
                if (std::abs(d[i]) < 1e-12f) {
                    if (std::abs(o[i]) > s.half[i]) return false;
                    continue;
                }
                // For half extent 1, o = -3 and d = 1 the slab spans t = 2 to 4. A negative d
                // yields the far plane first, hence the swap.
                float a = (-s.half[i] - o[i]) / d[i];
                float b = (s.half[i] - o[i]) / d[i];
                if (a > b) std::swap(a, b);
                if (a > t_in) {
                    t_in = a;
                    face = i;
                }
                t_out = std::min(t_out, b);
            }
            // Rejects a box that is behind the ray, one that contains the origin, and a ray that
            // leaves one slab before entering another.
            if (face < 0 || t_in < 0 || t_in > t_out) return false;
            t = t_in;
            local_normal[face] = d[face] > 0 ? -1.0f : 1.0f;
            break;
        }
        case Collider::Shape::sphere:
            if (!ray_sphere(o, d, s.radius, t)) return false;
            local_normal = (o + d * t) / s.radius;
            break;
        case Collider::Shape::capsule: {
            const int a = s.axis;
            bool inside = false;
            closest_point(s, origin, inside);
            // Without this, a ray starting between the caps would report the far cap's sphere,
            // which it enters from within the capsule.
            if (inside) return false;
            t = std::numeric_limits<float>::infinity();
            // The side: an infinite cylinder about the axis, kept between the caps' centres.
            Vec3 o2 = o, d2 = d;
            o2[a] = 0;
            d2[a] = 0;
            // Dropping the axis component leaves a circle in a plane. d2 is no longer of unit
            // length, so qa stays in the quadratic; near zero the ray runs along the axis and can
            // enter only through a cap.
            const float qa = glm::dot(d2, d2);
            if (qa > 1e-12f) {
                const float qb = glm::dot(o2, d2);
                const float qc = glm::dot(o2, o2) - s.radius * s.radius;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0) {
                    const float tc = (-qb - std::sqrt(disc)) / qa;
                    const float along = o[a] + d[a] * tc;
                    if (tc >= 0 && std::abs(along) <= s.half_segment) {
                        t = tc;
                        local_normal = (o2 + d2 * tc) / s.radius;
                    }
                }
            }
            // Whole spheres are enough: the earliest entry into side or caps is the capsule's
            // entry, and any part buried in the cylinder is reached later.
            for (float end : {-s.half_segment, s.half_segment}) {
                Vec3 cap(0);
                cap[a] = end;
                float tc;
                if (ray_sphere(o - cap, d, s.radius, tc) && tc < t) {
                    t = tc;
                    local_normal = (o - cap + d * tc) / s.radius;
                }
            }
            if (!std::isfinite(t)) return false;
            break;
        }
    }
    // A hit at exactly max_t passes, which lets RayVisitor settle equal distances by the lower id.
    if (t > max_t) return false;
    normal = glm::normalize(s.rotation * local_normal);
    return true;
}

}  // namespace detail

}  // namespace engine
