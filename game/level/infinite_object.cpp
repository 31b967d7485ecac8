/*
 * Keeps a single object alive across scenes by means of a static flag that awake tests and sets.
 */
#include "game/level/infinite_object.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

bool infinite_object::objCreated = false;

namespace {
// Clears the flag with the engine's other statics; left true, it would make the next first object
// destroy itself.
const engine::StaticReset reset_infinite_object{[] { infinite_object::objCreated = false; }};
}

void infinite_object::awake() {
    if (objCreated) {
        engine::destroy(game_object());
        return;
    }
    engine::runtime().dont_destroy_on_load(game_object());
    objCreated = true;
}

}  // namespace game
