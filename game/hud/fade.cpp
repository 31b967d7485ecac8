#include "game/hud/fade.hpp"

#include "engine/anim/animation.hpp"

namespace game {

void fade::start() { anim = game_object().get<engine::Animation>(); }

void fade::fade_in() {
    // Asked before its first frame (the press that shows it), it takes the animation now.
    if (!anim) start();
    if (engine::Animation* a = anim.get()) a->cross_fade(anim_name);
}

const engine::OpTable& fade::operations() const {
    static const engine::OpTable table{{"fade_in", &fade::fade_in}};
    return table;
}

}  // namespace game
