#pragma once
// A desktop aid: with Left Alt held, the right mouse button grabs the physics object under the
// pointer and carries it at its distance from the camera; Alt with the movement axes turns it.
// Letting go of the button drops it with gravity back on. `Cam` must be set by the scene.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {
class Camera;
class Rigidbody;
}

namespace game {

class Nl_DragObject : public engine::Component {
public:
    static engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::Rigidbody> rigidboy;
    float distanceZ = 0;
    bool isTaken = false;
    engine::Vec3 offset{0};
    engine::Vec3 dir{0};

    static constexpr float turn_speed = 100;  // degrees per second per unit of axis input

    void awake() override;
    void update() override;

private:
    bool pointer_over() const;
    engine::Vec3 pointer_world_point() const;
};

}  // namespace game
