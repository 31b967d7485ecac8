/*
 * Writes absolute scales, so hiding gives the button scale 1 whatever scale it had before.
 */
#include "game/hud/MakeScaleUp.hpp"

#include "engine/game_object.hpp"

namespace game {

void MakeScaleUp::on_enable() {
    if (ButtonToScale) ButtonToScale->transform().set_local_scale(NewScale1);
}

void MakeScaleUp::on_disable() {
    if (ButtonToScale) ButtonToScale->transform().set_local_scale({1, 1, 1});
}

}  // namespace game
