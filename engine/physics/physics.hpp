#pragma once
// The physics service: Bullet's collision world behind ray casts, overlap queries, trigger
// volumes and rigid bodies. Reach it with engine::physics(). Queries walk Bullet's broadphase
// tree and test the exact shapes (boxes, spheres, capsules) themselves.
//
// Colliders (BoxCollider, SphereCollider, CapsuleCollider) and Rigidbody components register
// themselves while active and enabled. Moving a transform only marks it; the service copies the
// poses of what moved into the world before the next query or step, so a query always sees
// colliders where the transforms put them, also earlier in the same frame.
//
// Layer masks: bit n stands for layer n; -1 is every layer, and ~(1 << 8) (-257) every layer
// except 8. Queries leave out triggers unless asked, objects marked for destruction, and any
// collider that contains the ray's origin (a ray cast from inside a body does not hit that body).
//
// Triggers: when a pair of colliders, at least one of them a trigger, starts or stops touching,
// the active and enabled components of both objects get on_trigger_enter / on_trigger_exit once,
// in the physics phase of the frame. Static, kinematic and transform-moved colliders all count;
// colliders of the same object never pair. A collider that is disabled or destroyed ends its
// overlaps at once; when its whole object is deactivated or destroyed only the other side hears
// the exit.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace engine {

class Runtime;
class GameObject;
class Rigidbody;

constexpr int all_layers = -1;

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};  // surface normal at the point, unit length
    float distance = 0;
    // The collider's object (nullptr if it is gone).
    GameObject* game_object() const;
};

// Running totals, for tests and profiling.
struct PhysicsStats {
    std::uint64_t collider_syncs = 0;  // collider poses copied into the world
    std::uint64_t body_syncs = 0;      // rigid body poses copied into the world
    std::uint64_t shape_builds = 0;    // collision shapes made (on add, resize, rescale)
    std::uint64_t substeps = 0;        // fixed sub-steps simulated
    std::uint64_t bullet_allocations = 0;  // memory blocks Bullet asked for (process-wide)
};

class Physics {
public:
    static constexpr float fixed_step = 1.0f / 60.0f;
    // At most this many sub-steps per frame; a longer frame loses the rest rather than stalling.
    static constexpr int max_substeps = 8;

    explicit Physics(Runtime& runtime);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Advances rigid bodies by `dt` seconds of game time in fixed sub-steps, then reports the
    // trigger overlaps that began or ended. The runtime calls it in phase 3 of a frame; a call
    // from inside a trigger callback is ignored.
    void step(float dt);

    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 gravity);

    // --- queries ---
    // The nearest hit along the ray (the direction need not be unit length).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float max_distance = std::numeric_limits<float>::infinity(),
                                      int layer_mask = all_layers, bool hit_triggers = false);
    // Every collider along the ray, nearest first, into `out` (cleared first; reuse it to avoid
    // allocating each frame).
    void raycast_all(Vec3 origin, Vec3 direction, float max_distance, int layer_mask, bool hit_triggers,
                     std::vector<RaycastHit>& out);
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction,
                                        float max_distance = std::numeric_limits<float>::infinity(),
                                        int layer_mask = all_layers, bool hit_triggers = false);
    // The nearest hit on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(Vec3 from, Vec3 to, int layer_mask = all_layers, bool hit_triggers = false);
    // Colliders that touch or overlap the sphere, into `out` (cleared first), in no fixed order.
    void overlap_sphere(Vec3 center, float radius, int layer_mask, bool hit_triggers, std::vector<Ref<Collider>>& out);
    std::vector<Ref<Collider>> overlap_sphere(Vec3 center, float radius, int layer_mask = all_layers,
                                              bool hit_triggers = false);

    // Separating distance of two interface 2D boxes (see ColliderDistance2D).
    ColliderDistance2D distance(const BoxCollider2D& a, const BoxCollider2D& b) const { return a.distance(b); }

    // --- state ---
    std::size_t collider_count() const;
    std::size_t body_count() const;
    // Trigger overlaps currently reported as entered.
    std::size_t trigger_overlap_count() const;
    PhysicsStats stats() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Transform;
    struct World;

    void add(Collider& c);
    void remove(Collider& c);
    void reshape(Collider& c);
    void retrigger(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void update_settings(Rigidbody& b);
    void transform_moved(GameObject& object);
    void sync();
    bool cast(Vec3 origin, Vec3 direction, float max_distance, int layer_mask, bool hit_triggers,
              std::vector<RaycastHit>* all, RaycastHit* nearest);
    void sync_subtree(GameObject& object);
    void sync_object(GameObject& object);
    void count_refs(GameObject& object, int delta);
    void run_triggers();
    void write_back();

    Runtime& runtime_;
    Vec3 gravity_{0, -9.81f, 0};
    double accumulator_ = 0;
    bool stepping_ = false;
    std::unique_ptr<World> world_;
};

// The physics service of the runtime in use.
Physics& physics();

}  // namespace engine
