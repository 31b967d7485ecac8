#pragma once
// Looking around: "Mouse X" turns the body (yaw), "Mouse Y" tilts the head (pitch), while the
// pointer is locked, and a controller's right stick ("Look X", "Look Y") turns at a speed, while
// the component is enabled. The player controller disables it at death; the game enables it
// again on respawn.
//
// A look feels the same at any field of view: the turn per pixel (and per second of the stick)
// scales with the camera's view, tan(fov / 2) / tan(reference_fov / 2), so what is under the
// crosshair moves the same distance on screen, wide, narrow or through the scope.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class CameraControl;

class MouseLook : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;  // turned about the vertical axis
    engine::Ref<engine::GameObject> head;  // tilted; the eye the camera sits at
    engine::Ref<CameraControl> camera_control;
    float sensitivity = 0.15f;             // degrees per pixel of mouse movement
    float stick_degrees_per_second = 150;  // the stick pushed all the way
    float reference_fov = 60;              // where those hold as they are
    bool invert_y = false;                 // moving the mouse or the stick up looks down
    float min_pitch = -80, max_pitch = 80;
    bool held = false;  // the zoom control is being dragged

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns body and head to the given angles in degrees (pitch clamped).
    void set_angles(float yaw, float pitch);
    // Turns body and head to face a world point.
    void look_towards(engine::Vec3 world_point);

    // What the camera's current field of view does to a turn (1 at the reference).
    float fov_scale() const;

    void awake() override;
    void update() override;

private:
    void apply();
    float yaw_ = 0, pitch_ = 0;
};

}  // namespace fps
