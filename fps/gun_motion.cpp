/*
 * Turns the current weapon, the player's pace, the turning of the view, shots and reloads into one
 * local position and rotation for the gun, once per late update. The bob, lag, kick, aim and
 * reload amounts carry over between frames and are eased separately, then summed at the end, so
 * effects can overlap. Whether the gun is drawn and the camera's scope_view flag are settled
 * first, ahead of the return for a zero time step, so they stay current while game time stands
 * still.
 */
#include "fps/gun_motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/runtime.hpp"
#include "fps/camera_control.hpp"
#include "fps/iron_sights.hpp"
#include "fps/mouse_look.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace fps {

namespace {
constexpr float gun_motion_pi = 3.14159265358979f;
// Moves v by at most rate * dt and stops at the target: at rate 4, going from 0 to 1 takes a
// quarter of a second.
float gun_motion_approach(float v, float target, float rate, float dt) {
    float step = rate * dt;
    return v < target ? std::min(target, v + step) : std::max(target, v - step);
}
}  // namespace

void GunMotion::show_gun(engine::GameObject& gun, bool on) {
    for (auto& c : gun.components())
        if (auto* m = dynamic_cast<engine::ModelRenderer*>(c.get())) m->set_enabled(on);
}

void GunMotion::late_update() {
    const float dt = engine::time().delta_time();
    WeaponSet* set = weapon_set.get();
    Weapon* w = set ? set->current_weapon() : nullptr;
    if (!w) return;
    engine::GameObject& gun = w->game_object();
    const bool new_gun = gun_seen_.get() != &gun;
    if (new_gun) {
        // A new gun comes up from below; the last one keeps its place for when it returns.
        gun_seen_ = gun;
        // Starting from the gun's present count keeps its earlier shots from showing as a kick.
        shots_seen_ = w->shots_fired();
        aim_ = 0;
        reload_ = 0;
    }

    bool scoped = sights && sights->scoped();
    bool away = camera_control && camera_control->third_person();
    bool scope_view = scoped && w->sniper && !away;
    bool shown = !away && !scope_view;
    if (shown != shown_ || new_gun) show_gun(gun, shown);
    shown_ = shown;
    if (engine::GameObject* cam = camera ? camera.get() : engine::main_camera())
        if (auto* c = cam->get<engine::Camera>()) c->scope_view = scope_view;
    // The pace below divides by dt.
    if (dt <= 0) return;
    time_ += dt;

    // Walking: a bob per stride, as large as the pace is quick.
    float speed = 0;
    if (engine::GameObject* b = body.get()) {
        engine::Vec3 p = b->transform().position();
        engine::Vec3 d = p - last_body_;
        d.y = 0;
        last_body_ = p;
        float dist = placed_ ? glm::length(d) : 0;
        // A move of more than 3 units in one frame counts as a jump, not as walking.
        if (dist > 3) dist = 0;
        placed_ = true;
        speed = dist / dt;
        stride_ += dist / 1.6f;
    }
    bob_ = gun_motion_approach(bob_, std::min(1.0f, speed / 5), 4, dt);
    // Turning: the gun trails the view a little and catches up.
    if (MouseLook* l = look.get()) {
        float dyaw = l->yaw() - last_yaw_, dpitch = l->pitch() - last_pitch_;
        // Yaw wraps in MouseLook: going from 359 to 1 reads as -358 degrees and is dropped.
        if (std::abs(dyaw) > 90) dyaw = 0;
        last_yaw_ = l->yaw();
        last_pitch_ = l->pitch();
        lag_x_ += (std::clamp(-dyaw * 0.004f, -0.04f, 0.04f) - lag_x_) * std::min(1.0f, dt * 10);
        lag_y_ += (std::clamp(dpitch * 0.004f, -0.04f, 0.04f) - lag_y_) * std::min(1.0f, dt * 10);
    }
    // Each shot kicks; the kick dies away quickly.
    if (w->shots_fired() != shots_seen_) {
        kick_ = std::min(1.5f, kick_ + (w->sniper ? 1.3f : 0.8f));
        shots_seen_ = w->shots_fired();
    }
    // Exponential decay gives the same fade at any frame rate, halving about every 0.05 seconds.
    kick_ *= std::exp(-dt * 14);
    // Reloading: down, turned over, and back up over the reload.
    reload_ = gun_motion_approach(reload_, w->reloading() ? 1.0f : 0.0f, 5, dt);
    aim_ = gun_motion_approach(aim_, scoped && !w->sniper ? 1.0f : 0.0f, 6, dt);

    const float phase = stride_ * 2 * gun_motion_pi;
    // Fully aimed, the bob and sway keep 15% of their size at the hip.
    const float hip = 1 - aim_ * 0.85f;
    engine::Vec3 o(0);
    o.x = std::sin(phase) * 0.018f * bob_ * hip + lag_x_ * hip;
    o.y = -std::abs(std::cos(phase)) * 0.014f * bob_ * hip + std::sin(time_ * 1.7f) * 0.003f * hip + lag_y_ * hip;
    o.z = -kick_ * (w->sniper ? 0.07f : 0.045f);
    o.y += kick_ * 0.01f;
    o += aimed_offset * aim_;
    o += engine::Vec3(0.02f, -0.16f, -0.05f) * reload_;
    offset_ = o;
    tilt_ = engine::Vec3(-kick_ * (w->sniper ? 7.0f : 4.0f) + reload_ * 28, lag_x_ * 60, reload_ * -35 + std::sin(phase) * bob_ * 1.5f * hip);
    gun.transform().set_local_position(offset_);
    gun.transform().set_local_rotation(engine::euler(tilt_));
}

}  // namespace fps
