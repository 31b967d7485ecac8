#pragma once
// Looking around: "Mouse X" turns the body (yaw), "Mouse Y" tilts the head (pitch), while the
// pointer is locked and the component is enabled. The player controller disables it at death;
// the game enables it again on respawn.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class CameraControl;

class MouseLook : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;  // turned about the vertical axis
    engine::Ref<engine::GameObject> head;  // tilted; the eye the camera sits at
    engine::Ref<CameraControl> camera_control;
    float sensitivity = 0.15f;  // degrees per pixel of mouse movement
    float min_pitch = -80, max_pitch = 80;
    bool held = false;  // the zoom control is being dragged

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns body and head to the given angles in degrees (pitch clamped).
    void set_angles(float yaw, float pitch);
    // Turns body and head to face a world point.
    void look_towards(engine::Vec3 world_point);

    void awake() override;
    void update() override;

private:
    void apply();
    float yaw_ = 0, pitch_ = 0;
};

}  // namespace fps
