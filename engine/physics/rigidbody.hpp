#pragma once
// A rigid body, shaped by the (non-trigger) colliders on its own object. A dynamic body is moved
// by the physics step, which writes its pose back to the transform; a kinematic body follows
// its transform and pushes dynamic bodies out of its way. Values set while the body is out of
// the world (object inactive, component disabled) are kept and used when it comes back.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

struct PhysicsProxy;

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint8_t {
    none = 0,
    freeze_position_x = 1 << 1,
    freeze_position_y = 1 << 2,
    freeze_position_z = 1 << 3,
    freeze_rotation_x = 1 << 4,
    freeze_rotation_y = 1 << 5,
    freeze_rotation_z = 1 << 6,
    freeze_position = freeze_position_x | freeze_position_y | freeze_position_z,
    freeze_rotation = freeze_rotation_x | freeze_rotation_y | freeze_rotation_z,
    freeze_all = freeze_position | freeze_rotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool has(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint8_t(set) & std::uint8_t(flags)) == std::uint8_t(flags);
}

enum class ForceMode : std::uint8_t {
    force,            // mass x distance / s², spread over the next physics sub-step
    impulse,          // mass x distance / s, at once
    acceleration,     // distance / s², ignoring mass
    velocity_change,  // distance / s, ignoring mass
};

class Rigidbody : public Component {
public:
    explicit Rigidbody(float mass = 1);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);  // kept at 1e-7 or more
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    bool is_kinematic() const { return is_kinematic_; }
    void set_kinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints constraints);
    // Exponential slowing per second (0 = none), of movement and of turning.
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);

    // World velocity (distance / s) and angular velocity (radians / s about each world axis).
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 w);

    // Ignored while the body is out of the world or kinematic.
    void add_force(Vec3 force, ForceMode mode = ForceMode::force);
    void add_impulse(Vec3 impulse) { add_force(impulse, ForceMode::impulse); }
    // Puts the body at a world position / rotation at the next physics step; a kinematic body
    // travels there during that step, pushing what is in the way.
    void move_position(Vec3 world_position);
    void move_rotation(Quat world_rotation);

    bool in_world() const { return proxy_ != nullptr; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class Physics;
    float mass_;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    bool has_move_position_ = false;
    bool has_move_rotation_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::none;
    Vec3 velocity_{0};          // used while out of the world
    Vec3 angular_velocity_{0};  // used while out of the world
    Vec3 move_position_{0};
    Quat move_rotation_{1, 0, 0, 0};
    PhysicsProxy* proxy_ = nullptr;  // owned by the physics service while in the world
};

}  // namespace engine
