/*
 * Cross-fades to the named clip on each enable, then turns the object off when a countdown of the
 * clip's length runs out.
 */
#include "game/hud/on_enable_anim.hpp"

#include "engine/anim/animation.hpp"
#include "engine/runtime.hpp"

namespace game {

void on_enable_anim::awake() { anim = game_object().get<engine::Animation>(); }

void on_enable_anim::on_enable() {
    // Cleared first: without an Animation nothing is pending and the object stays shown.
    hide_left_ = -1;
    engine::Animation* a = anim.get();
    if (!a) return;
    a->cross_fade(anim_name);
    hide_left_ = a->clip_length(anim_name);
}

void on_enable_anim::update() {
    if (hide_left_ < 0) return;
    hide_left_ -= engine::time().delta_time();
    if (hide_left_ > 0) return;
    hide_left_ = -1;
    game_object().set_active(false);
}

}  // namespace game
