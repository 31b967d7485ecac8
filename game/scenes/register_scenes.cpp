#include "game/scenes/register_scenes.hpp"

#include "game/scenes/level_scene.hpp"
#include "game/scenes/startup_scene.hpp"

namespace game {

void register_scenes(engine::SceneManager& scenes) {
    // The scene builders add themselves here, start-up scene first.
    scenes.add(startup_scene_name, build_startup_scene);
    scenes.add("main_menu", build_main_menu_scene);
    scenes.add("1", build_level_scene);
}

}  // namespace game
