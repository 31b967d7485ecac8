/*
 * Sets the removal going once, in start; destroy_time counts whole seconds.
 */
#include "game/level/destroy_after.hpp"

#include "engine/runtime.hpp"

namespace game {

void destroy_after::start() { engine::destroy(game_object(), float(destroy_time)); }

}  // namespace game
