#include "game/scenes/register_scenes.hpp"

#include "game/scenes/level_scene.hpp"
#include "game/scenes/main_menu_scene.hpp"
#include "game/scenes/startup_scene.hpp"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    // The scene builders add themselves here, start-up scene first.
    scenes.add(startup_scene_name, build_startup_scene);
    register_menu_scenes(scenes);  // "main_menu" and the two armory test scenes
    scenes.add("1", build_level_scene);
}

}  // namespace game
