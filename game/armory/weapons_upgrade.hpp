#pragma once
// The upgrade panel: shows the gun chosen in the armory (GameManager::weapon_upgrade_no) with
// its upgrade rows; back returns to the armory.

#include <vector>

#include "engine/component.hpp"

namespace game {

class weapons_upgrade : public engine::Component {
public:
    int current_weapon = 0;
    std::vector<engine::Ref<engine::GameObject>> guns;
    engine::Ref<engine::GameObject> weapons_selection_panel;
    static bool is_weapon_selection;

    void activate_weapon(int num);
    void back_pressed();
    void disable_all();
    void show_total_coins();

    void on_enable() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
