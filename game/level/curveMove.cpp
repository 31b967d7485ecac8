/*
 * Adds the gift panel's flag to the conditions that hold curve_mover::update.
 */
#include "game/level/curveMove.hpp"

#include "game/hud/InGameGUI.hpp"

namespace game {

bool curveMove::paused() const { return InGameGUI::IsGiftShown; }

}  // namespace game
