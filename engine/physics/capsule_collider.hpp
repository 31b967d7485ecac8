#pragma once
// A capsule along one of the object's axes: `direction` 0 = X, 1 = Y, 2 = Z. `height` is the
// whole length, caps included; a height below twice the radius makes a sphere.

#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, int direction = 1, Vec3 center = {0, 0, 0});

    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    int direction() const { return direction_; }
    // Values other than 0, 1 and 2 are ignored.
    void set_direction(int direction);

private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace engine
