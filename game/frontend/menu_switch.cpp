/*
 * Swaps two panels for a button, skipping an unset one. Hiding comes first, so an object set as
 * both ends up shown.
 */
#include "game/frontend/menu_switch.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"

namespace game {

void menu_switch::switch_panels() {
    if (to_hide) to_hide->set_active(false);
    if (to_show) to_show->set_active(true);
    engine::send_to_main_camera(msg::Click);
}

const engine::OpTable& menu_switch::operations() const {
    static const engine::OpTable table{{"switch_panels", &menu_switch::switch_panels}};
    return table;
}

}  // namespace game
