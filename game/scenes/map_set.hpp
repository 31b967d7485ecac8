#pragma once
// A map's scenery as its look describes it (content/environments.json): the ground, the
// obstacles built in the map's styles (solid: they block walking, sight and shots), what
// stands round the play area, the sun and the sky. The level builds it for play; the menu's
// pictures of the maps are taken of the same set.

#include "engine/game_object.hpp"
#include "game/level/level_content.hpp"

namespace game {

// Builds the set under `root`. Scattered things are placed by a generator of their own, the
// same every time, so the game's random numbers are not touched.
void build_map_set(const content::Environment& e, engine::GameObject& root);

}  // namespace game
