#include "game/scenes/register_scenes.hpp"

#include "engine/registrations.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/scenes/level_scene.hpp"
#include "game/scenes/main_menu_scene.hpp"
#include "game/scenes/menu_parts.hpp"
#include "game/scenes/startup_scene.hpp"

namespace game {

namespace {

// Every scene carries the debug builds' frame-rate readout (one for the whole process).
template <void (*build)()>
void register_scenes_with_readout() {
    build();
    build_frame_rate_readout();
}

}  // namespace

void register_scenes(engine::Registrations& parts) {
    parts.add_scene(std::string(names::startup_scene), register_scenes_with_readout<build_startup_scene>);
    parts.add_scene(std::string(names::main_menu_scene), register_scenes_with_readout<build_main_menu_scene>);
    // The armory alone, with its diagnostic screen, under both of its names.
    parts.add_scene(std::string(names::weapon_selection_scene), register_scenes_with_readout<build_armory_test_scene>);
    parts.add_scene(std::string(names::test_weapon_selection_scene), register_scenes_with_readout<build_armory_test_scene>);
    parts.add_scene(std::string(names::level_scene), register_scenes_with_readout<build_level_scene>);
}

}  // namespace game
