#include "game/scenes/register_scenes.hpp"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    // The scene builders add themselves here, start-up scene first.
    (void)scenes;
}

}  // namespace game
