/*
 * Computes the main camera's pose afresh from other objects on each sync(), keeping only the view
 * mode between calls.
 */
#include "fps/camera_control.hpp"

#include "engine/game_object.hpp"

namespace fps {

void CameraControl::set_third_person(bool on) {
    third_person_ = on;
    sync();
}

void CameraControl::sync() {
    engine::GameObject* cam = camera.get();
    if (!cam) return;
    engine::Transform& ct = cam->transform();
    if (third_person_) {
        if (auto* dc = death_camera.get(); dc && dc->active_in_hierarchy()) {
            ct.set_position(dc->transform().position());
            ct.set_rotation(dc->transform().rotation());
            return;
        }
        if (auto* e = eye.get()) {
            engine::Vec3 head = e->transform().position();
            engine::Quat yaw = game_object().transform().rotation();
            // With an unrotated body and the eye at (0, 1.6, 0), the default offset gives (0, 4.1,
            // -5).
            ct.set_position(head + yaw * third_person_offset);
            ct.look_at(head);
        }
        // Without an eye the camera keeps its last pose.
        return;
    }
    if (auto* e = eye.get()) {
        ct.set_position(e->transform().position());
        ct.set_rotation(e->transform().rotation());
    }
}

void CameraControl::late_update() { sync(); }

}  // namespace fps
