/*
 * Logs the shared weapon data once at awake, then draws its buttons in each GUI pass for which the
 * armory's static flag is clear.
 */
#include "game/armory/test_weapon_selection.hpp"

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "game/armory/weapon_selection.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/game_data.hpp"

namespace game {

void test_weapon_selection::awake() {
    // The values are whatever game_data holds at this moment; a gun chosen later is not logged.
    game_data* data = game_data::Instance();
    auto& log = engine::log();
    log.write("Weapon no = " + std::to_string(data->ist_weapon_no()));
    log.write("clip size = " + std::to_string(data->ist_clip_size));
    log.write("damage = " + std::to_string(data->ist_damage));
    log.write("zoom = " + std::to_string(data->zoom));
}

void test_weapon_selection::on_gui(engine::Gui& gui) {
    if (weapon_selection::is_weapon_selection) return;
    // The button is tested before the menu reference, so it is drawn even when there is no menu to
    // show.
    if (gui.button({0, 0, 100, 100}, "select_weapon_selection") && weapon_sel_menu) weapon_sel_menu->set_active(true);
    if (gui.button({0, 150, 100, 100}, "load_prev scene")) engine::scenes().load(names::weapon_selection_scene);
    if (gui.button({0, 250, 100, 100}, "next scene")) engine::scenes().load(names::test_weapon_selection_scene);
}

}  // namespace game
