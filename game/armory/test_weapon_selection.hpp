#pragma once
// The diagnostic screen of the armory's test scenes: logs the chosen gun and its levels, and
// draws three buttons to show the armory menu or switch between the two test scenes.

#include "engine/component.hpp"

namespace game {

class test_weapon_selection : public engine::Component {
public:
    engine::Ref<engine::GameObject> weapon_sel_menu;

    void awake() override;
    void on_gui(engine::Gui& gui) override;
};

}  // namespace game
