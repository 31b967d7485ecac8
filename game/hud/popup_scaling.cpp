/*
 * Scales a panel step by step towards its final size, with `incrementStep` as the progress from 0
 * to 1. start() and on_enable() rewind it and hide the follow-up objects; update() advances it and
 * shows them once at the end. An enable before start() has cleared `first_time` does nothing, so
 * start() does the first set-up.
 */
#include "game/hud/popup_scaling.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"

namespace game {

void popup_scaling::show_next(bool visible) {
    for (auto& o : next_obj)
        if (o) o->set_active(visible);
}

void popup_scaling::start() {
    first_time = false;
    once = false;
    show_next(false);
    if (!QuickSlideOnEnable) return;
    transform().set_local_scale(engine::Vec3(initial_scale_factor));
    incrementStep = 0;
    if (is_sound_depended && !GameManager1::isSoundMute) {
        sound_player = game_object().get<engine::AudioSource>();
        sound_time = hit_sound ? hit_sound->length() : 0;
    }
}

void popup_scaling::on_enable() {
    if (first_time) return;
    once = false;
    show_next(false);
    if (!QuickSlideOnEnable) return;
    transform().set_local_scale(engine::Vec3(initial_scale_factor));
    incrementStep = 0;
    if (is_sound_depended && !GameManager1::isSoundMute) {
        sound_player = game_object().get<engine::AudioSource>();
        if (sound_player && hit_sound) sound_player->play_one_shot(hit_sound, 1);
        sound_time = hit_sound ? hit_sound->length() : 0;
    }
}

void popup_scaling::grow_once() {
    // Covers a fraction of the distance still left, not an absolute point on the curve: from scale
    // 0 towards 1, a curve value of 0.5 gives 0.5, and 0.75 on the next call. The clamp keeps a
    // curve value above 1 from overshooting.
    const float f = std::clamp(curve.evaluate(incrementStep), 0.0f, 1.0f);
    const engine::Vec3 s = transform().local_scale();
    transform().set_local_scale(s + (engine::Vec3(final_scale_factor) - s) * f);
}

void popup_scaling::update() {
    if (incrementStep >= 1) {
        if (!once) {
            once = true;
            show_next(true);
        }
        return;
    }
    const float dt = engine::time().delta_time();
    if (engine::time().time_scale() <= 0.1f) {
        incrementStep += paused_step;
        grow_once();
    }
    grow_once();
    if (!is_sound_depended || sound_time <= 0) {
        incrementStep += speed * dt;
        return;
    }
    incrementStep += dt / sound_time;
    if (incrementStep >= 0.1f && !once) {
        if (sound_player && hit_sound) sound_player->play_one_shot(hit_sound, 1);
        if (sound_end_effect) {
            const engine::Vec3 p = transform().position();
            engine::instantiate(sound_end_effect, {p.x, p.y, instantiate_z_pos}, engine::Quat(1, 0, 0, 0));
        }
        // Clearing the flag ends the sound-paced branch, so the effect is not spawned again and
        // `speed` paces the rest of the growth.
        is_sound_depended = false;
    }
}

}  // namespace game
