/*
 * Mirrors a stored upgrade level in a bar and in the shared clip size. awake() must build the
 * preference key before fill_bar() reads it.
 */
#include "game/armory/bar_fill.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_data.hpp"

namespace game {

void bar_fill::awake() {
    weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
    if (!engine::prefs().has(weapon_name)) engine::prefs().set_int(weapon_name, initial_value);
}

void bar_fill::fill_bar() {
    const int v = engine::prefs().get_int(weapon_name);
    game_data::Instance()->ist_clip_size = v;
    // Five levels make a full bar: level 3 fills 0.6.
    if (bar_image) bar_image->set_fill_amount(static_cast<float>(v) * 0.2f);
}

const engine::OpTable& bar_fill::operations() const {
    static const engine::OpTable table{{"fill_bar", &bar_fill::fill_bar}};
    return table;
}

}  // namespace game
