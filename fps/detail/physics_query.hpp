#pragma once
// The framework's only contact with the physics service: ray casts with a layer mask and the
// colliders it puts on what it builds. Kept in one place so the rest of the framework reads
// the same whatever the physics back end.

#include "engine/transform.hpp"

namespace engine {
class GameObject;
}

namespace fps::detail {

struct RayHit {
    engine::GameObject* object = nullptr;  // the object of the collider hit
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
    float distance = 0;
};

// Nearest hit along the ray (direction need not be unit length) within max_distance, on the
// layers of `mask`. Disabled colliders, inactive objects and any collider that contains the
// origin (a ray from inside a body does not hit that body) are skipped.
bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, int mask, RayHit& hit);

void add_box_collider(engine::GameObject& object, engine::Vec3 center, engine::Vec3 size);
void add_sphere_collider(engine::GameObject& object, engine::Vec3 center, float radius);
// Upright capsule: total `height` along the object's Y axis.
void add_capsule_collider(engine::GameObject& object, engine::Vec3 center, float radius, float height);
void set_colliders_enabled(engine::GameObject& object, bool enabled);

}  // namespace fps::detail
