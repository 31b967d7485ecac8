#pragma once
// Placement of an object in its parent's space, and the hierarchy.
//
// Axes follow the game's convention: left-handed, +X right, +Y up, +Z forward; Euler angles
// are in degrees and applied in the order Z, X, Y. World values are derived from the parent
// chain on demand.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

enum class Space { self, world };

// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat euler(Vec3 degrees);
Quat euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360).
Vec3 euler_angles_of(Quat q);
// Rotation whose forward (+Z) axis points along `direction`, with `up` kept upward.
Quat look_rotation(Vec3 direction, Vec3 up = {0, 1, 0});
// Spherical interpolation of rotations, t clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
// Moves `current` towards `target` by at most `max_delta`, stopping exactly on it.
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        changed();
    }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q) {
        local_rotation_ = glm::normalize(q);
        changed();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        changed();
    }
    Vec3 local_euler_angles() const { return euler_angles_of(local_rotation_); }
    void set_local_euler_angles(Vec3 degrees) { set_local_rotation(euler(degrees)); }

    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 euler_angles() const { return euler_angles_of(rotation()); }
    void set_euler_angles(Vec3 degrees) { set_rotation(euler(degrees)); }
    // Scale of the whole chain, axis by axis (exact when no parent is rotated).
    Vec3 lossy_scale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 local_matrix() const;
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 delta, Space space = Space::self);
    // Turns by Euler angles in degrees, about the object's own axes or the world's.
    void rotate(Vec3 degrees, Space space = Space::self);
    void rotate_around_axis(Vec3 axis, float degrees, Space space = Space::self);
    void look_at(Vec3 world_target, Vec3 world_up = {0, 1, 0});

    GameObject* parent() const { return parent_; }
    // Re-parents; with keep_world the object keeps its world position, rotation and scale.
    void set_parent(GameObject* new_parent, bool keep_world = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    GameObject& root() const;
    bool is_child_of(const GameObject& ancestor) const;
    // Descendant by names joined with "/" (direct children first, then deeper), active or not.
    GameObject* find(std::string_view path) const;
    int sibling_index() const;

    GameObject& game_object() const { return *owner_; }

private:
    friend class Runtime;
    friend class Physics;
    friend class RectTransform;
    // Where the local position is measured from: an interface element anchored to an edge of
    // its parent moves with that edge when the canvas grows (set by RectTransform).
    Vec3 placed_position() const { return {local_position_.x + anchor_shift_.x, local_position_.y + anchor_shift_.y, local_position_.z}; }
    // Physics keeps colliders in step with their transforms. It counts the colliders and bodies
    // at or below each transform, so only a change that moves one of them is reported.
    void changed() {
        if (physics_refs_ != 0 && !physics_queued_) report_change();
    }
    void report_change();

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 local_position_{0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1};
    Vec2 anchor_shift_{0};
    std::uint32_t physics_refs_ = 0;  // colliders and bodies on this object and below it
    std::uint32_t physics_own_ = 0;   // colliders and bodies on this object
    bool physics_queued_ = false;     // waiting in the physics service's list of moved objects
};

}  // namespace engine
