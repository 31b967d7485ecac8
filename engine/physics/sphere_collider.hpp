#pragma once
// A sphere; with a non-uniform scale the largest axis scales the radius.

#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {0, 0, 0});

    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    float radius_;
};

}  // namespace engine
