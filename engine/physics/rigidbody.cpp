/*
 * Setters check a value, keep it in the component and, while the body is in the world, have the
 * physics service push it to Bullet. Enabling adds the body to the service and disabling removes
 * it; a non-null proxy_ is what marks it as present. Velocities and forces bypass the service and
 * act on the Bullet body directly, whereas pose moves are only recorded here for the physics step
 * to pick up.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/physics/bullet_proxies.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"

namespace engine {

using detail::bt;
using detail::finite;
using detail::vec;

namespace {
// The cast is unchecked, so pass only a Rigidbody's proxy; null stands for a body out of the
// world.
btRigidBody* body_of(PhysicsProxy* p) { return p ? static_cast<detail::BodyProxy*>(p)->body.get() : nullptr; }
}  // namespace

// NaN or infinity becomes 1, while zero and negatives become 1e-7, so the mass is always positive
// and can be divided by.
Rigidbody::Rigidbody(float mass) : mass_(std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f) {}

Rigidbody::~Rigidbody() {
    // The runtime may already be gone at this point, so it is looked up globally and only if it
    // still exists.
    if (proxy_ && Runtime::exists()) Runtime::current().physics().remove(*this);
}

void Rigidbody::on_enable() { game_object().runtime().physics().add(*this); }
void Rigidbody::on_disable() { game_object().runtime().physics().remove(*this); }

void Rigidbody::set_mass(float mass) {
    if (!std::isfinite(mass)) return;
    mass_ = std::max(mass, 1e-7f);
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

void Rigidbody::set_use_gravity(bool on) {
    if (on == use_gravity_) return;
    use_gravity_ = on;
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

void Rigidbody::set_kinematic(bool on) {
    if (on == is_kinematic_) return;
    is_kinematic_ = on;
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
    if (constraints == constraints_) return;
    constraints_ = constraints;
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

void Rigidbody::set_drag(float drag) {
    if (!std::isfinite(drag)) return;
    drag_ = std::max(drag, 0.0f);
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

void Rigidbody::set_angular_drag(float drag) {
    if (!std::isfinite(drag)) return;
    angular_drag_ = std::max(drag, 0.0f);
    if (proxy_) game_object().runtime().physics().update_settings(*this);
}

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = body_of(proxy_);
    return b ? vec(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vec3 v) {
    if (!finite(v)) return;
    velocity_ = v;
    // The linear factor scales each axis: with (1, 0, 1), a velocity of (3, 4, 5) reaches Bullet
    // as (3, 0, 5), though velocity_ keeps all three.
    if (btRigidBody* b = body_of(proxy_); b && !is_kinematic_) b->setLinearVelocity(bt(v) * b->getLinearFactor());
}

Vec3 Rigidbody::angular_velocity() const {
    btRigidBody* b = body_of(proxy_);
    return b ? vec(b->getAngularVelocity()) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 w) {
    if (!finite(w)) return;
    angular_velocity_ = w;
    if (btRigidBody* b = body_of(proxy_); b && !is_kinematic_) b->setAngularVelocity(bt(w) * b->getAngularFactor());
}

void Rigidbody::add_force(Vec3 force, ForceMode mode) {
    btRigidBody* b = body_of(proxy_);
    if (!b || is_kinematic_ || !finite(force)) return;
    switch (mode) {
        case ForceMode::force: b->applyCentralForce(bt(force)); break;
        // Bullet divides force by mass, so multiplying first cancels it: mass 2 and acceleration 3
        // give force 6, which again accelerates by 3.
        case ForceMode::acceleration: b->applyCentralForce(bt(force) * mass_); break;
        case ForceMode::impulse: b->applyCentralImpulse(bt(force)); break;
        case ForceMode::velocity_change:
            // Bullet's force and impulse calls apply the linear factor themselves; setting the
            // velocity directly does not, hence the explicit product.
            b->setLinearVelocity(b->getLinearVelocity() + bt(force) * b->getLinearFactor());
            break;
    }
}

void Rigidbody::move_position(Vec3 world_position) {
    if (!finite(world_position)) return;
    if (!proxy_) {
        transform().set_position(world_position);
        return;
    }
    // A second call before the step replaces the first target.
    move_position_ = world_position;
    has_move_position_ = true;
}

void Rigidbody::move_rotation(Quat world_rotation) {
    if (!std::isfinite(world_rotation.w) || !finite(Vec3(world_rotation.x, world_rotation.y, world_rotation.z))) return;
    if (!proxy_) {
        transform().set_rotation(world_rotation);
        return;
    }
    move_rotation_ = world_rotation;
    has_move_rotation_ = true;
}

}  // namespace engine
