/*
 * Turns its object by frame time, so a 0.02 s frame adds 20 degrees.
 */
#include "game/frontend/Rotate.hpp"

#include "engine/runtime.hpp"

namespace game {

void Rotate::update() { transform().rotate({0, 0, engine::time().delta_time() * 1000}); }

}  // namespace game
