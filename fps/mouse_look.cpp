#include "fps/mouse_look.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "fps/camera_control.hpp"

namespace fps {

void MouseLook::awake() {
    if (auto* b = body.get()) yaw_ = b->transform().euler_angles().y;
}

void MouseLook::set_angles(float yaw, float pitch) {
    yaw_ = std::fmod(yaw, 360.0f);
    pitch_ = std::clamp(pitch, min_pitch, max_pitch);
    apply();
}

void MouseLook::look_towards(engine::Vec3 world_point) {
    engine::GameObject* from = head ? head.get() : (body ? body.get() : &game_object());
    engine::Vec3 d = world_point - from->transform().position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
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

void MouseLook::update() {
    const engine::Input& in = engine::input();
    if (held || !in.pointer_locked()) return;
    float dx = in.axis("Mouse X"), dy = in.axis("Mouse Y");
    if (dx == 0 && dy == 0) return;
    set_angles(yaw_ + dx * sensitivity, pitch_ - dy * sensitivity);
}

}  // namespace fps
