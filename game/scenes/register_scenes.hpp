#pragma once
// Registers every scene of the game with the scene manager; the first one registered is the
// start-up scene that "start" and a plain launch load.

#include "engine/scene.hpp"

namespace game {

void register_scenes(engine::SceneManager& scenes);

}  // namespace game
