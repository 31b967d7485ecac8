#pragma once
// A 2D box for interface items, in its object's world X/Y plane (canvas pixels for interface
// items). `size` and `offset` are in the object's own axes, before its scale; the box turns
// with the object about Z. Nothing is cached: the box is worked out from the transform when a
// query asks, so the fields can be changed at any time.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

class Rigidbody2D;

// Corners of a 2D box in world coordinates, counter-clockwise.
struct Box2D {
    Vec2 center{0};
    Vec2 axis_x{1, 0}, axis_y{0, 1};  // unit axes
    Vec2 half{0};                     // half extents along the axes
};

// Result of a separating-distance query between two 2D colliders.
struct ColliderDistance2D {
    bool is_valid = false;  // false when either collider is disabled, inactive or gone
    float distance = 0;     // gap between the shapes; negative by the overlap depth when they overlap
    Vec2 point_a{0};        // nearest (or deepest) point on A
    Vec2 point_b{0};        // nearest (or deepest) point on B
    Vec2 normal{0};         // from A towards B
    bool is_overlapped() const { return is_valid && distance < 0; }
};

class BoxCollider2D : public Component {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}, Vec2 offset = {0, 0}) : size(size), offset(offset) {}

    Vec2 size;
    Vec2 offset;
    bool is_trigger = false;

    // The box in world coordinates as the transform places it now.
    Box2D world_box() const;
    // The Rigidbody2D on the same object, if any.
    Rigidbody2D* attached_rigidbody() const;
    // Active, enabled, and not on a body whose simulation is switched off.
    bool takes_part() const;
    // The separating distance to `other` (see ColliderDistance2D).
    ColliderDistance2D distance(const BoxCollider2D& other) const;
};

}  // namespace engine
