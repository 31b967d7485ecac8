/*
 * Unparents its object in awake, so it no longer follows its former parent.
 */
#include "game/frontend/disbale_parent.hpp"

#include "engine/game_object.hpp"

namespace game {

void disbale_parent::awake() { transform().set_parent(nullptr, true); }

}  // namespace game
