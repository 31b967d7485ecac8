#pragma once
// Slide-in mover (see curve_mover.hpp) that also stands still while a gift panel is on screen.

#include "game/level/curve_mover.hpp"

namespace game {

class curveMove : public curve_mover {
protected:
    bool paused() const override;
};

}  // namespace game
