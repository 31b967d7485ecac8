// The physics service on Bullet.
//
// Every collider has a collision object of its own (static in Bullet's eyes, posed from its
// transform); ray casts, overlap queries and trigger overlaps see only these. A rigid body has a
// Bullet body whose compound shape shares the shapes of the colliders on its object; the bodies
// take part in the dynamics only. Two filters keep the work small:
//   - broadphase pairs are made only where something can come of them: collider pairs with a
//     trigger on one side, and dynamic bodies against other bodies or free solid colliders;
//   - the dispatcher runs the narrow phase of body pairs during the dynamics sub-steps and of
//     collider pairs during the trigger pass.
// Solid colliders rest "asleep" so Bullet never recomputes their bounds on its own; the sync
// updates the bounds of what moved, and triggers and bodies stay awake.

#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/game_object.hpp"
#include "engine/physics/bullet_proxies.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/world_shape.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

std::uint64_t g_bullet_allocations = 0;
void* counting_alloc(size_t size) {
    ++g_bullet_allocations;
    return std::malloc(size);
}
void counting_free(void* block) { std::free(block); }

Quat quat(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }

// Box margins sit inside the box, so a thin box gets a thin margin.
constexpr float box_margin = 0.04f;

using detail::bt;
using detail::finite;
using detail::vec;
using detail::BodyProxy;
using detail::ColliderProxy;
using detail::kind_body;
using detail::kind_collider;

ColliderProxy* as_collider(const btCollisionObject* o) {
    return o->getUserIndex() == kind_collider ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}
BodyProxy* as_body(const btCollisionObject* o) {
    return o->getUserIndex() == kind_body ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        ColliderProxy* c0 = as_collider(o0);
        ColliderProxy* c1 = as_collider(o1);
        if (c0 && c1)
            return (c0->trigger || c1->trigger) && &c0->collider->game_object() != &c1->collider->game_object();
        BodyProxy* b0 = as_body(o0);
        BodyProxy* b1 = as_body(o1);
        if (b0 && b1) return (b0->dynamic() || b1->dynamic()) && b0->has_shape() && b1->has_shape();
        BodyProxy* b = b0 ? b0 : b1;
        ColliderProxy* c = c0 ? c0 : c1;
        return b && c && b->dynamic() && b->has_shape() && !c->trigger && !c->body;
    }
};

// Runs body pairs in the dynamics sub-steps and collider pairs in the trigger pass.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool trigger_pass = false;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        const bool colliders = a->getUserIndex() == kind_collider && b->getUserIndex() == kind_collider;
        return colliders == trigger_pass && btCollisionDispatcher::needsCollision(a, b);
    }
};

// Finds the broadphase pairs once per frame. Each search moves the proxies that did not move
// since the previous one into the broadphase's fixed tree, so a second search in the same frame
// would shuffle every collider moved once a frame between the trees (and allocate). Pairs that
// begin are added as proxies move; only the removal of ended pairs waits for the next search.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool pairs_found = false;
    void performDiscreteCollisionDetection() override {
        updateAabbs();
        if (!pairs_found) {
            computeOverlappingPairs();
            pairs_found = true;
        }
        if (btDispatcher* d = getDispatcher())
            d->dispatchAllCollisionPairs(m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo(), d);
    }
};

struct Pair {
    std::uint64_t id_a, id_b;  // id_a < id_b
    ColliderProxy* a;
    ColliderProxy* b;
    bool reported = false;  // its enter has been delivered
    bool operator<(const Pair& o) const { return id_a != o.id_a ? id_a < o.id_a : id_b < o.id_b; }
    bool operator==(const Pair& o) const { return id_a == o.id_a && id_b == o.id_b; }
};

struct TriggerEvent {
    std::uint64_t id_a, id_b;
    Ref<Collider> a, b;
    bool enter;
};

std::unique_ptr<btCollisionShape> make_shape(const detail::WorldShape& s) {
    switch (s.kind) {
        case Collider::Shape::box: {
            auto box = std::make_unique<btBoxShape>(bt(s.half));
            const float smallest = std::min({s.half.x, s.half.y, s.half.z});
            box->setMargin(std::min(box_margin, smallest * 0.5f));
            return box;
        }
        case Collider::Shape::sphere: return std::make_unique<btSphereShape>(s.radius);
        case Collider::Shape::capsule:
            switch (s.axis) {
                case 0: return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.half_segment);
                case 2: return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.half_segment);
                default: return std::make_unique<btCapsuleShape>(s.radius, 2 * s.half_segment);
            }
    }
    return nullptr;
}

btTransform pose_of(const detail::WorldShape& s) { return btTransform(bt(s.rotation), bt(s.center)); }

// Components of an object that hear about a trigger overlap: active and enabled ones.
void notify(GameObject& object, Collider& other, bool enter) {
    if (!object.active_in_hierarchy() || object.pending_destroy()) return;
    const auto& list = object.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->is_active_and_enabled()) continue;
        object.runtime().guarded(*c, enter ? "on_trigger_enter" : "on_trigger_exit", [&] {
            if (enter) c->on_trigger_enter(other);
            else c->on_trigger_exit(other);
        });
        if (!object.active_in_hierarchy()) return;
    }
}

void deliver_trigger(Collider& a, Collider& b, bool enter) {
    notify(a.game_object(), b, enter);
    notify(b.game_object(), a, enter);
}

// What a query accepts, before the shape test.
struct QueryFilter {
    std::uint32_t mask;
    bool triggers;
    ColliderProxy* accept(const btCollisionObject* o) const {
        ColliderProxy* p = as_collider(o);
        if (!p || (p->trigger && !triggers)) return nullptr;
        const GameObject& go = p->collider->game_object();
        if (!((mask >> go.layer()) & 1u) || go.pending_destroy()) return nullptr;
        return p;
    }
};

// Visits the colliders whose bounds the ray crosses and tests their exact shapes.
struct RayVisitor : btBroadphaseRayCallback {
    QueryFilter filter;
    Vec3 origin, dir;
    float max_t = 0;
    std::vector<RaycastHit>* all = nullptr;  // every hit, or only the nearest below
    ColliderProxy* nearest = nullptr;
    float nearest_t = 0;
    Vec3 nearest_normal{0};

    void prepare(Vec3 from, Vec3 to) {
        const Vec3 d = to - from;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = 1;  // the broadphase walks the clipped segment from..to
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderProxy* p = filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return true;
        float t;
        Vec3 n;
        const float limit = all || !nearest ? max_t : nearest_t;
        if (!detail::ray_hit(p->placed, origin, dir, limit, t, n)) return true;
        if (all) {
            RaycastHit hit;
            hit.collider = Ref<Collider>(p->collider);
            hit.distance = t;
            hit.point = origin + dir * t;
            hit.normal = n;
            all->push_back(hit);
        } else if (!nearest || t < nearest_t || (t == nearest_t && p->id < nearest->id)) {
            nearest = p;
            nearest_t = t;
            nearest_normal = n;
        }
        return true;
    }
};

struct SphereOverlap : btBroadphaseAabbCallback {
    QueryFilter filter;
    Vec3 center;
    float radius;
    std::vector<Ref<Collider>>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderProxy* p = filter.accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return true;
        bool inside = false;
        Vec3 q = detail::closest_point(p->placed, center, inside);
        if (inside || glm::dot(q - center, q - center) <= radius * radius) out->push_back(Ref<Collider>(p->collider));
        return true;
    }
};

// The part [t0, t1] of the ray origin + t * dir (t in [0, max]) inside the box; false if none.
bool clip_ray(Vec3 origin, Vec3 dir, float max, Vec3 lo, Vec3 hi, float& t0, float& t1) {
    t0 = 0;
    t1 = max;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / dir[i];
        float b = (hi[i] - origin[i]) / dir[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

struct Physics::World {
    World() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<ColliderProxy*> colliders;
    std::vector<BodyProxy*> bodies;
    std::vector<Ref<GameObject>> moved;  // objects whose transform changed since the last sync
    std::vector<Pair> pairs;             // trigger overlaps reported as entered, sorted
    std::vector<Pair> found;             // scratch of the trigger pass
    std::vector<TriggerEvent> events;    // scratch of the trigger pass
    std::uint64_t next_id = 1;
    std::uint64_t sync_pass = 0;
    int triggers = 0;
    int dynamic_bodies = 0;
    PhysicsStats stats;

    void rebuild_shape(ColliderProxy& p, const detail::WorldShape& s);
    void rebuild_body(BodyProxy& b, Vec3 gravity);
    void refresh(ColliderProxy& p) { world.refreshBroadphaseProxy(&p.object); }
};

// ---------------------------------------------------------------------------------------------
// Service

Physics& physics() { return Runtime::current().physics(); }

GameObject* RaycastHit::game_object() const {
    Collider* c = collider.get();
    return c ? &c->game_object() : nullptr;
}

Physics::Physics(Runtime& runtime) : runtime_(runtime) {
    static bool allocator_set = false;
    if (!allocator_set) {
        btAlignedAllocSetCustom(counting_alloc, counting_free);
        allocator_set = true;
    }
    world_ = std::make_unique<World>();
    world_->world.setGravity(bt(gravity_));
}

Physics::~Physics() {
    // Components leave the world as they are disabled, so normally nothing is left here.
    World& w = *world_;
    for (BodyProxy* b : w.bodies) {
        w.world.removeRigidBody(b->body.get());
        b->rigidbody->proxy_ = nullptr;
        delete b;
    }
    for (ColliderProxy* p : w.colliders) {
        w.world.removeCollisionObject(&p->object);
        p->collider->proxy_ = nullptr;
        delete p;
    }
    world_.reset();
}

void Physics::set_gravity(Vec3 gravity) {
    if (!finite(gravity)) return;
    gravity_ = gravity;
    world_->world.setGravity(bt(gravity));
    for (BodyProxy* b : world_->bodies) update_settings(*b->rigidbody);
}

std::size_t Physics::collider_count() const { return world_->colliders.size(); }
std::size_t Physics::body_count() const { return world_->bodies.size(); }
std::size_t Physics::trigger_overlap_count() const { return world_->pairs.size(); }

PhysicsStats Physics::stats() const {
    PhysicsStats s = world_->stats;
    s.bullet_allocations = g_bullet_allocations;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Registration

void Physics::count_refs(GameObject& object, int delta) {
    object.transform().physics_own_ += delta;
    for (GameObject* o = &object; o; o = o->parent()) o->transform().physics_refs_ += delta;
}

void Physics::add(Collider& c) {
    if (c.proxy_) return;
    World& w = *world_;
    auto* p = new ColliderProxy;
    p->kind = kind_collider;
    p->id = w.next_id++;
    p->collider = &c;
    p->trigger = c.is_trigger();
    p->placed = detail::world_shape(c);
    p->shape = make_shape(p->placed);
    ++w.stats.shape_builds;
    p->object.setCollisionShape(p->shape.get());
    p->object.setWorldTransform(pose_of(p->placed));
    p->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (p->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    p->object.forceActivationState(p->trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p->object.setUserPointer(p);
    p->object.setUserIndex(kind_collider);
    if (Rigidbody* rb = c.attached_rigidbody()) p->body = static_cast<BodyProxy*>(rb->proxy_);
    w.world.addCollisionObject(&p->object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.proxy_ = p;
    p->index = w.colliders.size();
    w.colliders.push_back(p);
    if (p->trigger) ++w.triggers;
    count_refs(c.game_object(), +1);
    if (p->body) {
        p->body->colliders.push_back(p);
        w.rebuild_body(*p->body, gravity_);
    }
}

void Physics::remove(Collider& c) {
    auto* p = static_cast<ColliderProxy*>(c.proxy_);
    if (!p) return;
    World& w = *world_;
    // Overlaps this collider was part of end now (those whose enter was heard).
    struct Ended {
        Ref<Collider> other;
        bool self_first;
    };
    std::vector<Ended> ended;
    std::erase_if(w.pairs, [&](const Pair& pair) {
        if (pair.a != p && pair.b != p) return false;
        if (pair.reported) ended.push_back({Ref<Collider>((pair.a == p ? pair.b : pair.a)->collider), pair.a == p});
        return true;
    });
    if (BodyProxy* b = p->body) {
        std::erase(b->colliders, p);
        p->body = nullptr;
        w.rebuild_body(*b, gravity_);  // before the shape it shares goes away
    }
    w.world.removeCollisionObject(&p->object);
    w.colliders[p->index] = w.colliders.back();
    w.colliders[p->index]->index = p->index;
    w.colliders.pop_back();
    if (p->trigger) --w.triggers;
    c.proxy_ = nullptr;
    count_refs(c.game_object(), -1);
    delete p;
    for (const Ended& e : ended)
        if (Collider* o = e.other.get()) {
            if (e.self_first) deliver_trigger(c, *o, false);
            else deliver_trigger(*o, c, false);
        }
}

void Physics::reshape(Collider& c) {
    // The sync compares the dimensions and rebuilds the shape if they changed.
    if (c.proxy_ && !c.transform().physics_queued_) transform_moved(c.game_object());
}

void Physics::retrigger(Collider& c) {
    auto* p = static_cast<ColliderProxy*>(c.proxy_);
    if (!p || p->trigger == c.is_trigger()) return;
    World& w = *world_;
    p->trigger = c.is_trigger();
    w.triggers += p->trigger ? 1 : -1;
    p->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (p->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    p->object.forceActivationState(p->trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Pairs depend on the flag; overlaps that no longer count end in the next trigger pass.
    w.refresh(*p);
    if (p->body) w.rebuild_body(*p->body, gravity_);
}

void Physics::add(Rigidbody& rb) {
    if (rb.proxy_) return;
    World& w = *world_;
    auto* b = new BodyProxy;
    b->kind = kind_body;
    b->id = w.next_id++;
    b->rigidbody = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &b->empty);
    b->body = std::make_unique<btRigidBody>(info);
    const Transform& t = rb.transform();
    b->written = btTransform(bt(t.rotation()), bt(t.position()));
    b->body->setWorldTransform(b->written);
    b->body->setInterpolationWorldTransform(b->written);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kind_body);
    b->body->setLinearVelocity(bt(rb.velocity_));
    b->body->setAngularVelocity(bt(rb.angular_velocity_));
    rb.proxy_ = b;
    b->index = w.bodies.size();
    w.bodies.push_back(b);
    count_refs(rb.game_object(), +1);
    // Colliders already on the object now move with the body.
    for (auto& comp : rb.game_object().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->proxy_) {
            auto* p = static_cast<ColliderProxy*>(c->proxy_);
            if (p->body) continue;
            p->body = b;
            b->colliders.push_back(p);
            w.refresh(*p);
        }
    w.rebuild_body(*b, gravity_);
}

void Physics::remove(Rigidbody& rb) {
    auto* b = static_cast<BodyProxy*>(rb.proxy_);
    if (!b) return;
    World& w = *world_;
    rb.velocity_ = vec(b->body->getLinearVelocity());
    rb.angular_velocity_ = vec(b->body->getAngularVelocity());
    if (b->body->getBroadphaseHandle()) {
        w.world.removeRigidBody(b->body.get());
        if (b->is_dynamic) --w.dynamic_bodies;
    }
    // Its colliders stay as fixed colliders.
    for (ColliderProxy* p : b->colliders) {
        p->body = nullptr;
        w.refresh(*p);
    }
    w.bodies[b->index] = w.bodies.back();
    w.bodies[b->index]->index = b->index;
    w.bodies.pop_back();
    rb.proxy_ = nullptr;
    count_refs(rb.game_object(), -1);
    delete b;
}

void Physics::update_settings(Rigidbody& rb) {
    if (auto* b = static_cast<BodyProxy*>(rb.proxy_)) world_->rebuild_body(*b, gravity_);
}

// Takes the body out of the world, applies its component's settings and shape, and puts it back.
void Physics::World::rebuild_body(BodyProxy& b, Vec3 gravity) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    if (body.getBroadphaseHandle()) {
        // The kind of body may be changing: count it out as it was.
        world.removeRigidBody(&body);
        if (b.is_dynamic) --dynamic_bodies;
    }
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    for (ColliderProxy* p : b.colliders)
        if (!p->trigger) b.compound.addChildShape(btTransform(btQuaternion::getIdentity(), bt(p->placed.offset)), p->shape.get());
    body.setCollisionShape(b.has_shape() ? static_cast<btCollisionShape*>(&b.compound) : &b.empty);

    const bool dynamic = !rb.is_kinematic();
    b.is_dynamic = dynamic;
    const float mass = std::max(rb.mass(), 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (b.has_shape()) b.compound.calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    body.setMassProps(dynamic ? mass : 0, inertia);
    body.updateInertiaTensor();
    // setMassProps marks a massless body static; a kinematic body must stay kinematic.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);

    auto axis = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        const RigidbodyConstraints c = rb.constraints();
        return btVector3(has(c, x) ? 0 : 1, has(c, y) ? 0 : 1, has(c, z) ? 0 : 1);
    };
    const btVector3 linear = axis(RigidbodyConstraints::freeze_position_x, RigidbodyConstraints::freeze_position_y,
                                  RigidbodyConstraints::freeze_position_z);
    const btVector3 angular = axis(RigidbodyConstraints::freeze_rotation_x, RigidbodyConstraints::freeze_rotation_y,
                                   RigidbodyConstraints::freeze_rotation_z);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    body.setDamping(1 - std::exp(-std::max(rb.drag(), 0.0f)), 1 - std::exp(-std::max(rb.angular_drag(), 0.0f)));

    if (rb.use_gravity() && dynamic) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.setGravity(rb.use_gravity() && dynamic ? bt(gravity) : btVector3(0, 0, 0));
    // Few bodies exist, so they never sleep: nothing has to wake them when colliders move.
    body.forceActivationState(DISABLE_DEACTIVATION);
    if (dynamic) ++dynamic_bodies;
}

void Physics::World::rebuild_shape(ColliderProxy& p, const detail::WorldShape& s) {
    std::unique_ptr<btCollisionShape> old = std::move(p.shape);
    p.shape = make_shape(s);
    ++stats.shape_builds;
    p.object.setCollisionShape(p.shape.get());
    if (btBroadphaseProxy* handle = p.object.getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
}

// ---------------------------------------------------------------------------------------------
// Keeping the world in step with the transforms

void Physics::transform_moved(GameObject& object) {
    object.transform().physics_queued_ = true;
    world_->moved.emplace_back(object);
}

void Physics::sync() {
    World& w = *world_;
    if (w.moved.empty()) return;
    ++w.sync_pass;
    for (std::size_t i = 0; i < w.moved.size(); ++i) {
        GameObject* o = w.moved[i].get();
        if (!o) continue;
        o->transform().physics_queued_ = false;
        if (o->transform().physics_refs_ != 0) sync_subtree(*o);
    }
    w.moved.clear();
}

void Physics::sync_subtree(GameObject& object) {
    if (object.transform().physics_own_ != 0) sync_object(object);
    for (GameObject* child : object.transform().children())
        if (child->transform().physics_refs_ != 0) sync_subtree(*child);
}

void Physics::sync_object(GameObject& object) {
    World& w = *world_;
    for (auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) {
            auto* p = static_cast<ColliderProxy*>(c->proxy_);
            if (!p || p->synced_at == w.sync_pass) continue;
            p->synced_at = w.sync_pass;
            detail::WorldShape s = detail::world_shape(*c);
            const bool reshaped = !s.same_dimensions(p->placed);
            const bool offset_moved = s.offset != p->placed.offset;
            if (reshaped) w.rebuild_shape(*p, s);
            p->placed = s;
            p->object.setWorldTransform(pose_of(s));
            w.world.updateSingleAabb(&p->object);
            ++w.stats.collider_syncs;
            if (p->body && (reshaped || offset_moved)) w.rebuild_body(*p->body, gravity_);
        } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) {
            auto* b = static_cast<BodyProxy*>(rb->proxy_);
            if (!b || b->synced_at == w.sync_pass) continue;
            b->synced_at = w.sync_pass;
            if (b->skip_sync) {
                b->skip_sync = false;
                continue;
            }
            const Transform& t = rb->transform();
            b->written = btTransform(bt(t.rotation()), bt(t.position()));
            b->body->setWorldTransform(b->written);
            // A kinematic body keeps its previous pose as the interpolation pose, from which
            // Bullet works out the velocity that pushes dynamic bodies; a dynamic one is put there.
            if (b->dynamic()) b->body->setInterpolationWorldTransform(b->written);
            ++w.stats.body_syncs;
        }
    }
}

void Physics::write_back() {
    for (BodyProxy* b : world_->bodies) {
        if (!b->dynamic()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        if (pose == b->written) continue;
        b->written = pose;
        b->skip_sync = true;
        Transform& t = b->rigidbody->transform();
        t.set_position(vec(pose.getOrigin()));
        t.set_rotation(quat(pose.getRotation()));
    }
}

// ---------------------------------------------------------------------------------------------
// Step and triggers

void Physics::step(float dt) {
    // A step asked for from inside a trigger callback would reorder the events being delivered.
    if (!(dt > 0) || !std::isfinite(dt) || stepping_) return;
    stepping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};
    World& w = *world_;
    for (BodyProxy* b : w.bodies) {
        Rigidbody& rb = *b->rigidbody;
        if (rb.has_move_position_) rb.transform().set_position(rb.move_position_);
        if (rb.has_move_rotation_) rb.transform().set_rotation(rb.move_rotation_);
        rb.has_move_position_ = rb.has_move_rotation_ = false;
    }
    sync();
    w.world.pairs_found = false;

    accumulator_ += dt;
    int substeps = 0;
    // The slack lets a frame of exactly one step's length run exactly one sub-step.
    while (accumulator_ + 1e-6 >= fixed_step && substeps < max_substeps) {
        accumulator_ -= fixed_step;
        ++substeps;
    }
    accumulator_ = std::clamp(accumulator_, 0.0, double(fixed_step));
    if (w.dynamic_bodies > 0) {
        for (int i = 0; i < substeps; ++i) w.world.stepSimulation(fixed_step, 0, fixed_step);
        w.stats.substeps += substeps;
        write_back();
        sync();
    }
    run_triggers();
    // Once a frame in any case, so the broadphase keeps its trees tidy and drops ended pairs.
    if (!w.world.pairs_found) {
        w.world.computeOverlappingPairs();
        w.world.pairs_found = true;
    }
}

void Physics::run_triggers() {
    World& w = *world_;
    if (w.triggers == 0 && w.pairs.empty()) return;
    w.dispatcher.trigger_pass = true;
    w.world.performDiscreteCollisionDetection();
    w.dispatcher.trigger_pass = false;

    w.found.clear();
    const int n = w.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        ColliderProxy* a = as_collider(m->getBody0());
        ColliderProxy* b = as_collider(m->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        if (a->collider->game_object().pending_destroy() || b->collider->game_object().pending_destroy()) continue;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0;
        if (!touching) continue;
        if (a->id > b->id) std::swap(a, b);
        w.found.push_back({a->id, b->id, a, b});
    }
    std::sort(w.found.begin(), w.found.end());
    w.found.erase(std::unique(w.found.begin(), w.found.end()), w.found.end());

    w.events.clear();
    std::size_t i = 0, j = 0;
    while (i < w.pairs.size() || j < w.found.size()) {
        if (j == w.found.size() || (i < w.pairs.size() && w.pairs[i] < w.found[j])) {
            const Pair& p = w.pairs[i++];
            w.events.push_back({p.id_a, p.id_b, Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider), false});
        } else if (i == w.pairs.size() || w.found[j] < w.pairs[i]) {
            const Pair& p = w.found[j++];
            w.events.push_back({p.id_a, p.id_b, Ref<Collider>(p.a->collider), Ref<Collider>(p.b->collider), true});
        } else {
            w.found[j++].reported = w.pairs[i++].reported;
        }
    }
    w.pairs.swap(w.found);
    if (w.events.empty()) return;
    // Exits first, then enters, each in registration order. A callback may disable colliders:
    // an enter is delivered only while its pair is still current, and a collider that leaves
    // reports exits only for the enters that were delivered.
    std::sort(w.events.begin(), w.events.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        if (x.enter != y.enter) return !x.enter;
        return x.id_a != y.id_a ? x.id_a < y.id_a : x.id_b < y.id_b;
    });
    for (std::size_t k = 0; k < w.events.size(); ++k) {
        const TriggerEvent e = w.events[k];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.enter) {
            const Pair key{e.id_a, e.id_b, nullptr, nullptr};
            auto it = std::lower_bound(w.pairs.begin(), w.pairs.end(), key);
            if (it == w.pairs.end() || !(*it == key)) continue;
            it->reported = true;
        }
        deliver_trigger(*a, *b, e.enter);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Physics::cast(Vec3 origin, Vec3 direction, float max_distance, int layer_mask, bool hit_triggers,
                   std::vector<RaycastHit>* all, RaycastHit* nearest) {
    const float len = glm::length(direction);
    if (!finite(origin) || !finite(direction) || !(len > 1e-12f) || !(max_distance > 0)) return false;
    sync();
    World& w = *world_;
    RayVisitor visit;
    visit.filter = {std::uint32_t(layer_mask), hit_triggers};
    visit.origin = origin;
    visit.dir = direction / len;
    visit.max_t = std::min(max_distance, 1e30f);
    visit.all = all;
    // The broadphase walks only the part of the ray inside the world's bounds.
    btVector3 lo, hi;
    w.broadphase.getBroadphaseAabb(lo, hi);
    float t0, t1;
    if (!clip_ray(origin, visit.dir, visit.max_t, vec(lo) - Vec3(1), vec(hi) + Vec3(1), t0, t1)) return false;
    const Vec3 from = origin + visit.dir * t0, to = origin + visit.dir * t1;
    visit.prepare(from, to);
    w.broadphase.rayTest(bt(from), bt(to), visit);
    if (all) {
        std::sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider.handle().index < b.collider.handle().index;
        });
        return !all->empty();
    }
    if (!visit.nearest) return false;
    nearest->collider = Ref<Collider>(visit.nearest->collider);
    nearest->distance = visit.nearest_t;
    nearest->point = origin + visit.dir * visit.nearest_t;
    nearest->normal = visit.nearest_normal;
    return true;
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float max_distance, int layer_mask,
                                           bool hit_triggers) {
    RaycastHit hit;
    if (!cast(origin, direction, max_distance, layer_mask, hit_triggers, nullptr, &hit)) return std::nullopt;
    return hit;
}

void Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance, int layer_mask, bool hit_triggers,
                          std::vector<RaycastHit>& out) {
    out.clear();
    cast(origin, direction, max_distance, layer_mask, hit_triggers, &out, nullptr);
}

std::vector<RaycastHit> Physics::raycast_all(Vec3 origin, Vec3 direction, float max_distance, int layer_mask,
                                             bool hit_triggers) {
    std::vector<RaycastHit> out;
    raycast_all(origin, direction, max_distance, layer_mask, hit_triggers, out);
    return out;
}

std::optional<RaycastHit> Physics::linecast(Vec3 from, Vec3 to, int layer_mask, bool hit_triggers) {
    return raycast(from, to - from, glm::length(to - from), layer_mask, hit_triggers);
}

void Physics::overlap_sphere(Vec3 center, float radius, int layer_mask, bool hit_triggers,
                             std::vector<Ref<Collider>>& out) {
    out.clear();
    if (!finite(center) || !std::isfinite(radius) || radius < 0) return;
    sync();
    SphereOverlap cb;
    cb.filter = {std::uint32_t(layer_mask), hit_triggers};
    cb.center = center;
    cb.radius = radius;
    cb.out = &out;
    world_->broadphase.aabbTest(bt(center - Vec3(radius)), bt(center + Vec3(radius)), cb);
}

std::vector<Ref<Collider>> Physics::overlap_sphere(Vec3 center, float radius, int layer_mask, bool hit_triggers) {
    std::vector<Ref<Collider>> out;
    overlap_sphere(center, radius, layer_mask, hit_triggers, out);
    return out;
}

}  // namespace engine
