// The in-level interface of the level scene. Until the interface is built, a stand-in takes
// the level controller's calls (see level_hud_stand_in.hpp).

#include "game/scenes/level_hud_stand_in.hpp"
#include "game/scenes/level_scene.hpp"

namespace game {

void attach_level_hud(LevelSceneParts& parts) {
    auto& hud = parts.game_manager_object->add<level_hud_stand_in>();
    hud.GamePlayCanvas = parts.gameplay_canvas;
    hud.GamePLayUiCanvas = parts.gameplay_ui_canvas;
}

}  // namespace game
