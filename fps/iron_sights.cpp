/*
 * Keeps a scoped flag and a zoom percentage, and derives the camera's field of view from them and
 * the current weapon. Input, the interface's operations and losing the weapon change that state,
 * and each change ends in apply_fov.
 */
#include "fps/iron_sights.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fps/controls.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace fps {

void IronSights::scope_in() {
    auto* set = weapon_set.get();
    if (!set || !set->current_weapon()) return;
    scoped_ = true;
    apply_fov();
}

void IronSights::scope_out() {
    scoped_ = false;
    held_in_ = false;
    // The zoom is dropped, so the next scoping starts at the weapon's own scope_fov.
    zoom_ = 0;
    apply_fov();
}

void IronSights::toggle() {
    if (scoped_) scope_out();
    else scope_in();
}

void IronSights::fov_radial_slider_value(float percent) {
    if (percent < 0 || percent >= 100) return;
    zoom_ = percent;
    apply_fov();
}

void IronSights::apply_fov() {
    engine::GameObject* cam_obj = camera ? camera.get() : engine::main_camera();
    engine::Camera* cam = cam_obj ? cam_obj->get<engine::Camera>() : nullptr;
    if (!cam) return;
    Weapon* w = weapon_set ? weapon_set->current_weapon() : nullptr;
    if (!scoped_ || !w) {
        cam->field_of_view = hip_fov;
        return;
    }
    float fov = w->scope_fov;
    // The zoom blends linearly: from a scope_fov of 20 to a max_zoom_fov of 10, 50 percent gives
    // 15.
    if (w->sniper) fov += (w->max_zoom_fov - w->scope_fov) * (zoom_ / 100);
    cam->field_of_view = relative_fov(fov);
}

float IronSights::relative_fov(float fov) const {
    if (hip_fov == reference_fov) return fov;
    const float half = glm::radians(0.5f);
    // Magnification is a ratio of half-angle tangents, not of angles. With a reference of 60, a
    // hip view of 90 and a fov of 30, it is about 2.15, and the result is about 49.8 degrees.
    const float magnification = std::tan(reference_fov * half) / std::tan(fov * half);
    return 2 * glm::degrees(std::atan(std::tan(hip_fov * half) / magnification));
}

void IronSights::update() {
    if (read_input) {
        const engine::Input& in = engine::input();
        if (hold_to_scope) {
            if (in.action_down(actions::scope) && !scoped_) scope_in();
            else if (scoped_ && !in.action_held(actions::scope) && held_in_) scope_out();
            // Set only once the action is held while scoped, so a scope opened by the interface's
            // button is not closed just because the action is up.
            held_in_ = scoped_ && (held_in_ || in.action_held(actions::scope));
        } else if (in.action_down(actions::scope)) {
            toggle();
        }
    }
    if (scoped_) {
        if (!weapon_set || !weapon_set->current_weapon()) {
            scope_out();
            return;
        }
        if (on_scoped_frame) on_scoped_frame();
    }
}

const engine::OpTable& IronSights::operations() const {
    static const engine::OpTable table{
        {"scope_in", &IronSights::scope_in},
        {"scope_out", &IronSights::scope_out},
        {"toggle_sights", &IronSights::toggle},
        {"fov_radial_slider_value", &IronSights::fov_radial_slider_value},
    };
    return table;
}

}  // namespace fps
