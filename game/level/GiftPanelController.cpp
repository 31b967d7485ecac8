/*
 * Splits the crate's reveal in two: enabling the panel shows the object, and a delayed call by
 * name swaps the animators.
 */
#include "game/level/GiftPanelController.hpp"

#include "engine/anim/animator.hpp"

namespace game {

void GiftPanelController::on_enable() {
    if (Crate) Crate->set_active(true);
    invoke("OpenCrate", time_);
}

void GiftPanelController::OpenCrate() {
    if (auto* own = game_object().get<engine::Animator>()) own->set_enabled(false);
    if (Crate)
        if (auto* crate = Crate->get<engine::Animator>()) crate->set_enabled(true);
}

const engine::OpTable& GiftPanelController::operations() const {
    // This name has to match the string on_enable gives to invoke.
    static const engine::OpTable table{{"OpenCrate", &GiftPanelController::OpenCrate}};
    return table;
}

}  // namespace game
