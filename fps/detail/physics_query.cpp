// The framework's ray casts and colliders go through the engine's physics service.
#include "fps/detail/physics_query.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace fps::detail {

// Writes to `hit` only when it returns true, so after a miss the caller's old values are still
// there.
bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, int mask, RayHit& hit) {
    auto found = engine::physics().raycast(origin, direction, max_distance, mask, false);
    if (!found) return false;
    engine::GameObject* object = found->game_object();
    // A hit without an object counts as a miss, so callers may use hit.object unchecked after
    // true.
    if (!object) return false;
    hit.object = object;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

// The collider takes size before centre, the reverse of this function's own order.
void add_box_collider(engine::GameObject& object, engine::Vec3 center, engine::Vec3 size) {
    object.add<engine::BoxCollider>(size, center);
}

void add_sphere_collider(engine::GameObject& object, engine::Vec3 center, float radius) {
    object.add<engine::SphereCollider>(radius, center);
}

void add_capsule_collider(engine::GameObject& object, engine::Vec3 center, float radius, float height) {
    object.add<engine::CapsuleCollider>(radius, height, 1, center);
}

// Switches colliders only; the object stays active, which lets a dead soldier's body go on falling
// and being drawn.
void set_colliders_enabled(engine::GameObject& object, bool enabled) {
    for (engine::Collider* c : object.get_all<engine::Collider>()) c->set_enabled(enabled);
}

}  // namespace fps::detail
