#pragma once
// The menu's reward panel: stands in for the menu page that was showing (main panel, settings,
// level selection or armory) and brings it back with its OK, with the balances refreshed.

#include "engine/game_object.hpp"
#include "game/services/AdManager.hpp"

namespace game {

class reward_coins : public engine::Component {
public:
    engine::Ref<engine::GameObject> main_menu_panel;
    engine::Ref<engine::GameObject> setting_menu_panel;
    engine::Ref<engine::GameObject> level_selection_panel;
    engine::Ref<engine::GameObject> character_Selection;
    engine::Ref<engine::GameObject> prev_panel;
    engine::Ref<engine::GameObject> ads_obj;

    void on_enable() override;
    void set_prev_panel(engine::Ref<engine::GameObject> panel) { prev_panel = panel; }
    void ok_pressed();
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    const engine::OpTable& operations() const override;
};

}  // namespace game
