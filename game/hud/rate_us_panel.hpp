#pragma once
// A rating panel. In the level: rate (opens the store page, remembered in "rate_us_pressed")
// or close. In the main menu the same component serves the exit prompt: yes quits, no returns
// to the main panel.

#include "engine/component.hpp"

namespace game {

class rate_us_panel : public engine::Component {
public:
    engine::Ref<engine::GameObject> MainMenuPanel;

    void rate_us_pressed();
    void rate_us_ingame_pressed() { rate_us_pressed(); }
    void close_ingame_pressed();
    void close_main_menu_pressed();
    void NoPeressed();
    void YesPressed();

    const engine::OpTable& operations() const override;
};

}  // namespace game
