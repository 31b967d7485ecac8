#pragma once
// Slide-in mover (see curve_mover.hpp) that keeps gliding under a gift panel.

#include "game/level/curve_mover.hpp"

namespace game {

class CurveMoveNew : public curve_mover {};

}  // namespace game
