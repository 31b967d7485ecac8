#pragma once
// Base of the 3D colliders. A collider takes part in ray casts, overlap queries and trigger
// volumes while its object is active and the component is enabled; it follows its object's world
// position, rotation and scale. The object's layer (0..31) is what query layer masks test.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
public:
    enum class Shape : std::uint8_t { box, sphere, capsule };
    ~Collider() override;

    Shape shape() const { return shape_; }

    // A trigger reports overlaps (on_trigger_enter / on_trigger_exit) and blocks nothing.
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's own (scaled) axes.
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);

    // The nearest point of the shape to `point`, in world space (the point itself when inside).
    Vec3 closest_point(Vec3 point) const;
    // True when `point` is inside the shape or on its surface.
    bool contains(Vec3 point) const;

    // The enabled Rigidbody on the same object that moves this collider, if any.
    Rigidbody* attached_rigidbody() const;
    // True while the collider takes part in queries.
    bool in_world() const { return proxy_ != nullptr; }

    void on_enable() override;
    void on_disable() override;

protected:
    explicit Collider(Shape shape, Vec3 center) : shape_(shape), center_(center) {}
    // Derived classes call this when a dimension changes.
    void shape_changed();

private:
    friend class Physics;
    Shape shape_;
    bool is_trigger_ = false;
    Vec3 center_;
    PhysicsProxy* proxy_ = nullptr;  // owned by the physics service while in the world
};

}  // namespace engine
