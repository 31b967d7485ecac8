/*
 * Lets the pointer pick up a rigidbody, carry it and turn it. update() switches between two states
 * on isTaken: the grab records distance and offset and changes the body's physics, later frames
 * move it, and releasing the button ends the carry. It does nothing without a camera and a
 * rigidbody.
 */
#include "game/frontend/Nl_DragObject.hpp"

#include <glm/geometric.hpp>

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

engine::Ref<engine::Camera> Nl_DragObject::Cam;

namespace {
const engine::StaticReset reset_Nl_DragObject{[] { Nl_DragObject::Cam.reset(); }};
constexpr int right_button = 1;
}  // namespace

void Nl_DragObject::awake() {
    if (!rigidboy) rigidboy = game_object().get<engine::Rigidbody>();
}

bool Nl_DragObject::pointer_over() const {
    if (!Cam) return false;
    const engine::Ray ray = Cam->screen_point_to_ray(engine::input().mouse_position());
    auto hit = engine::runtime().physics().raycast(ray.origin, ray.direction);
    if (!hit) return false;
    const engine::GameObject* o = hit->game_object();
    // A hit on a child object counts as a hit on this one.
    return o && (o == &game_object() || o->transform().is_child_of(game_object()));
}

engine::Vec3 Nl_DragObject::pointer_world_point() const {
    // The point under the pointer at depth `distanceZ` in front of the camera.
    const engine::Ray ray = Cam->screen_point_to_ray(engine::input().mouse_position());
    // The forward share of the ray turns depth into length along it: depth 10 with a share of 0.8
    // gives 12.5. The check below avoids dividing by nearly zero.
    const float along = glm::dot(ray.direction, Cam->transform().forward());
    return ray.point_at(along > 1e-4f ? distanceZ / along : distanceZ);
}

void Nl_DragObject::update() {
    auto& input = engine::input();
    if (!Cam || !rigidboy) return;
    if (!isTaken) {
        if (input.key(engine::Key::left_alt) && input.mouse_button_down(right_button) && pointer_over()) {
            isTaken = true;
            // distanceZ must be set before offset, since pointer_world_point() reads it. The
            // offset keeps the object from jumping to the pointer.
            distanceZ = glm::distance(Cam->transform().position(), transform().position());
            offset = transform().position() - pointer_world_point();
            rigidboy->set_velocity(engine::Vec3(0));
            rigidboy->set_use_gravity(false);
            rigidboy->set_constraints(engine::RigidbodyConstraints::freeze_rotation);
        }
        return;
    }
    // Alt is needed for the grab and for turning; the button alone keeps the object held.
    if (input.mouse_button(right_button)) {
        rigidboy->move_position(pointer_world_point() + offset);
    } else {
        rigidboy->set_use_gravity(true);
        rigidboy->set_constraints(engine::RigidbodyConstraints::none);
        isTaken = false;
        return;
    }
    if (input.key(engine::Key::left_alt)) {
        const float dt = engine::time().delta_time();
        dir = engine::Vec3(input.axis("Vertical"), input.axis("Horizontal"), 0);
        // Full axis input over a 0.02 s frame turns it 2 degrees, about world axes whichever way
        // the object faces.
        transform().rotate_around_axis({0, 1, 0}, input.axis("Horizontal") * turn_speed * dt, engine::Space::world);
        transform().rotate_around_axis({1, 0, 0}, input.axis("Vertical") * turn_speed * dt, engine::Space::world);
    }
}

}  // namespace game
