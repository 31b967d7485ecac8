#pragma once
// Internal to the physics module: a collider's shape as its transform places it in the world.

#include "engine/physics/collider.hpp"

namespace engine::detail {

struct WorldShape {
    Collider::Shape kind = Collider::Shape::box;
    Vec3 center{0};          // world position of the shape's centre
    Quat rotation{1, 0, 0, 0};
    Vec3 half{0};            // box: half extents along its axes
    float radius = 0;        // sphere and capsule
    float half_segment = 0;  // capsule: half the distance between the centres of its caps
    int axis = 1;            // capsule: 0 = X, 1 = Y, 2 = Z
    Vec3 offset{0};          // the collider's centre in its object's unscaled axes

    // Same dimensions (the pose aside).
    bool same_dimensions(const WorldShape& o) const {
        return kind == o.kind && half == o.half && radius == o.radius && half_segment == o.half_segment &&
               axis == o.axis;
    }
};

// Smallest dimension a shape is given, so a zero scale or size never makes a degenerate shape.
constexpr float min_dimension = 1e-4f;

WorldShape world_shape(const Collider& collider);
// Nearest point of the shape to `p` (p itself when inside); `inside` tells which.
Vec3 closest_point(const WorldShape& shape, Vec3 p, bool& inside);
// First crossing of the ray origin + t * dir (dir of unit length, t in [0, max_t]) into the
// shape, with the outward normal there. A ray that starts inside finds nothing.
bool ray_hit(const WorldShape& shape, Vec3 origin, Vec3 dir, float max_t, float& t, Vec3& normal);

}  // namespace engine::detail
