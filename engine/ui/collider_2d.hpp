#pragma once
// Simple 2D physics shapes of interface items: a box collider on an element's rectangle (in
// canvas pixels) and a rigid-body marker. They take part in no simulation; screens use them
// to measure how far apart two items are.

#include "engine/game_object.hpp"
#include "engine/ui/canvas_space.hpp"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{100, 100};  // canvas pixels, before the object's scale
    Vec2 offset{0};
    bool is_trigger = true;

    // The box in canvas pixels, centred on the object's world position plus the offset.
    Rect world_rect() const;
    // Gap between the two boxes: positive when apart, 0 when touching, negative when they
    // overlap (by the smaller overlap of the two axes).
    float distance(const BoxCollider2D& other) const;
};

class Rigidbody2D : public Component {
public:
    bool is_kinematic = true;
};

}  // namespace engine
