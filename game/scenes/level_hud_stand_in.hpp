#pragma once
// What the level scene has in place of the in-level interface until it is built: it takes the
// level controller's two calls and does the least a level end needs. "game_is_ended" records
// the outcome once per level and writes the tutorial marks "TutFirstLevel" and
// "TutSecondLevel" (every level end completes the tutorial), so the next level is a normal one;
// "offui" hides the two gameplay canvases. The end shows `level_end_panel` with the outcome and
// a button back to the main menu.

#include "engine/component.hpp"

namespace game {

class level_hud_stand_in : public engine::Component {
public:
    engine::Ref<engine::GameObject> GamePlayCanvas;
    engine::Ref<engine::GameObject> GamePLayUiCanvas;
    engine::Ref<engine::GameObject> level_end_panel;
    engine::Ref<engine::GameObject> outcome_text;
    bool is_game_ended = false;
    bool game_status = false;

    void game_is_ended(bool status);
    void offui();

    const engine::OpTable& operations() const override;
};

}  // namespace game
