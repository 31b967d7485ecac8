#include "game/scenes/register_scenes.hpp"

#include "engine/registrations.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/scenes/main_menu_scene.hpp"
#include "game/scenes/startup_scene.hpp"

namespace game {

void register_scenes(engine::Registrations& parts) {
    parts.add_scene(startup_scene_name, build_startup_scene);
    parts.add_scene("main_menu", build_main_menu_scene);
    // The armory alone, with its diagnostic screen, under both of its names.
    parts.add_scene("weapon_selection", build_armory_test_scene);
    parts.add_scene("test_weapon_selection", build_armory_test_scene);
    parts.add_scene("1", build_level_scene);
}

}  // namespace game
