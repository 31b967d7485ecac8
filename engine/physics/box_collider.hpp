#pragma once
// A box, `size` along the object's own axes (before the object's scale).

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = {1, 1, 1}, Vec3 center = {0, 0, 0});

    Vec3 size() const { return size_; }
    void set_size(Vec3 size);

private:
    Vec3 size_;
};

}  // namespace engine
