/*
 * Holds the view as a yaw and a pitch in degrees. Player input and look_towards both go through
 * set_angles, which limits the angles and has apply write them to the body and head before the
 * camera syncs.
 */
#include "fps/mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fps/camera_control.hpp"

namespace fps {

void MouseLook::awake() {
    // Starting from the body's own facing keeps the first look from snapping it to yaw 0.
    if (auto* b = body.get()) yaw_ = b->transform().euler_angles().y;
}

void MouseLook::set_angles(float yaw, float pitch) {
    // fmod keeps the sign, so -370 becomes -10 and yaw can lie anywhere between -360 and 360.
    yaw_ = std::fmod(yaw, 360.0f);
    pitch_ = std::clamp(pitch, min_pitch, max_pitch);
    apply();
}

void MouseLook::look_towards(engine::Vec3 world_point) {
    engine::GameObject* from = head ? head.get() : (body ? body.get() : &game_object());
    engine::Vec3 d = world_point - from->transform().position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A point at the eye itself gives no direction, so the angles stay as they are.
    if (flat < 1e-5f && std::abs(d.y) < 1e-5f) return;
    // Left-handed, +Z forward: yaw from +Z towards +X; positive pitch looks down.
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = -glm::degrees(std::atan2(d.y, flat));
    set_angles(yaw, pitch);
}

void MouseLook::apply() {
    if (auto* b = body.get()) b->transform().set_rotation(engine::euler(0, yaw_, 0));
    if (auto* h = head.get()) h->transform().set_local_rotation(engine::euler(pitch_, 0, 0));
    if (auto* cc = camera_control.get()) cc->sync();
}

float MouseLook::fov_scale() const {
    const engine::Camera* cam = nullptr;
    if (const CameraControl* cc = camera_control.get(); cc && cc->camera) cam = cc->camera->get<engine::Camera>();
    if (!cam || reference_fov <= 0) return 1;
    const float half = glm::radians(0.5f);
    // The clamp keeps the tangent above zero and well short of its blow-up at 180 degrees.
    const float fov = std::clamp(cam->field_of_view, 1.0f, 170.0f);
    if (fov == reference_fov) return 1;
    // At a view of 30 with a reference of 60, turns shrink to about 0.46.
    return std::tan(fov * half) / std::tan(reference_fov * half);
}

void MouseLook::update() {
    const engine::Input& in = engine::input();
    if (held) return;
    float dx = 0, dy = 0;
    if (in.pointer_locked()) {
        // Mouse movement is already a distance, so unlike the stick it is not multiplied by frame
        // time.
        dx = in.axis("Mouse X") * sensitivity;
        dy = in.axis("Mouse Y") * sensitivity;
    }
    // The stick turns in game time: not while paused.
    const float stick = stick_degrees_per_second * engine::time().delta_time();
    dx += in.axis("Look X") * stick;
    dy += in.axis("Look Y") * stick;
    if (dx == 0 && dy == 0) return;
    const float scale = fov_scale();
    if (invert_y) dy = -dy;
    set_angles(yaw_ + dx * scale, pitch_ - dy * scale);
}

}  // namespace fps
