#pragma once
// Internal to the physics module: what the service keeps in Bullet's world for each collider and
// rigid body. Only the module's sources include this (Bullet stays out of the public headers).

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/world_shape.hpp"

namespace engine {

struct PhysicsProxy {
    int kind = 0;
    std::uint64_t id = 0;         // registration order: sorts trigger events deterministically
    std::uint64_t synced_at = 0;  // sync pass that last copied this proxy's pose
    std::size_t index = 0;        // position in the service's list
};

namespace detail {

enum ProxyKind : int { kind_collider = 1, kind_body = 2 };

struct BodyProxy;

struct ColliderProxy : PhysicsProxy {
    Collider* collider = nullptr;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    WorldShape placed;          // the shape as last copied into the world
    BodyProxy* body = nullptr;  // the rigid body on the same object, if any
    bool trigger = false;
};

struct BodyProxy : PhysicsProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    btCompoundShape compound{false, 0};
    btEmptyShape empty;
    std::vector<ColliderProxy*> colliders;  // attached colliders, triggers too
    btTransform written;                    // last pose exchanged with the transform
    bool is_dynamic = false;                // as last put into the world
    bool skip_sync = false;                 // the transform change came from the body itself
    bool dynamic() const { return is_dynamic; }
    bool has_shape() const { return compound.getNumChildShapes() > 0; }
};

// Conversions between the engine's maths types and Bullet's.
inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace detail
}  // namespace engine
