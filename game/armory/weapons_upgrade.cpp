/*
 * Shows one entry of guns, picked by the number left in GameManager::weapon_upgrade_no when the
 * panel is enabled. Going back hides the entries and the panel before the selection panel is
 * shown.
 */
#include "game/armory/weapons_upgrade.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/Messages.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"

namespace game {

bool weapons_upgrade::is_weapon_selection = false;

namespace {
const engine::StaticReset reset_weapons_upgrade{[] { weapons_upgrade::is_weapon_selection = false; }};
}

void weapons_upgrade::on_enable() { activate_weapon(GameManager::weapon_upgrade_no); }

void weapons_upgrade::activate_weapon(int num) {
    // The sign test comes before the cast, so -1 cannot turn into a huge index. An empty entry
    // counts as invalid, while entry 0 is accepted if filled.
    const bool valid = num >= 0 && num < static_cast<int>(guns.size()) && guns[static_cast<std::size_t>(num)];
    for (std::size_t n = 0; n < guns.size(); ++n)
        if (guns[n]) guns[n]->set_active(valid && static_cast<int>(n) == num);
    current_weapon = num;
    // The loop has hidden every entry by now, so entry 1 is shown instead: with five entries, 7
    // ends as current_weapon 1.
    if (!valid) {
        if (guns.size() > 1 && guns[1]) guns[1]->set_active(true);
        engine::log().write("guns number is wrongly selected");
        current_weapon = 1;
    }
}

void weapons_upgrade::disable_all() {
    // Starts at 1, so entry 0 keeps its state.
    for (std::size_t n = 1; n < guns.size(); ++n)
        if (guns[n]) guns[n]->set_active(false);
}

void weapons_upgrade::back_pressed() {
    disable_all();
    game_object().set_active(false);
    if (weapons_selection_panel) weapons_selection_panel->set_active(true);
    engine::send_to_main_camera(msg::Click);
}

void weapons_upgrade::show_total_coins() { refresh_show_values(); }

const engine::OpTable& weapons_upgrade::operations() const {
    static const engine::OpTable table{
        {"activate_weapon", &weapons_upgrade::activate_weapon},
        {"back_pressed", &weapons_upgrade::back_pressed},
        {"disable_all", &weapons_upgrade::disable_all},
        {"show_total_coins", &weapons_upgrade::show_total_coins},
    };
    return table;
}

}  // namespace game
