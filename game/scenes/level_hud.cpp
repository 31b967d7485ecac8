// The in-level interface of the level scene. Until the interface is built, a stand-in takes
// the level controller's calls (see level_hud_stand_in.hpp).

#include "engine/runtime.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/scenes/level_hud_stand_in.hpp"
#include "game/scenes/level_scene.hpp"

namespace game {

void attach_level_hud(LevelSceneParts& parts) {
    auto& hud = parts.game_manager_object->add<level_hud_stand_in>();
    hud.GamePlayCanvas = parts.gameplay_canvas;
    hud.GamePLayUiCanvas = parts.gameplay_ui_canvas;
    engine::GameObject& canvas = engine::make_canvas("LevelEndCanvas", 6);
    engine::GameObject& panel = engine::make_panel("level_end_panel", canvas, {0, 0}, {600, 300}, {0.05f, 0.08f, 0.12f, 0.9f});
    auto& text = engine::make_text("outcome", panel, {0, 60}, {560, 80}, "", 44);
    text.color = {1, 1, 1, 1};
    engine::make_button("back_to_menu", panel, {0, -80}, {300, 90}, "MAIN MENU").add_listener([] {
        engine::time().set_time_scale(1);
        engine::scenes().load("main_menu");
    });
    panel.set_active(false);
    hud.level_end_panel = panel;
    hud.outcome_text = text.game_object();
}

}  // namespace game
