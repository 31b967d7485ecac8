#include "game/hud/on_enable_anim.hpp"

#include "engine/anim/animation.hpp"

namespace game {

void on_enable_anim::awake() { anim = game_object().get<engine::Animation>(); }

void on_enable_anim::on_enable() {
    engine::Animation* a = anim.get();
    if (!a) return;
    a->cross_fade(anim_name);
    start_routine(hide_after(a->clip_length(anim_name)));
}

engine::Routine on_enable_anim::hide_after(float seconds) {
    co_await engine::wait_seconds(seconds);
    game_object().set_active(false);
}

}  // namespace game
