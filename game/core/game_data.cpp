/*
 * Keeps the chosen gun's number in the preference store, so both accessors go there on each call
 * and the named operations reach the same pair.
 */
#include "game/core/game_data.hpp"

#include "game/core/PrefKeys.hpp"

namespace game {

int game_data::ist_weapon_no() const {
    auto& p = engine::prefs();
    if (!p.has(keys::weapon_sel_1)) p.set_int(keys::weapon_sel_1, 1);
    return p.get_int(keys::weapon_sel_1);
}

void game_data::ist_weapon_no(int value) { engine::prefs().set_int(keys::weapon_sel_1, value); }

const engine::OpTable& game_data::operations() const {
    // The casts pick one overload each, since both accessors share a name.
    static const engine::OpTable table{
        {"get_ist_weapon_no", static_cast<int (game_data::*)() const>(&game_data::ist_weapon_no)},
        {"set_ist_weapon_no", static_cast<void (game_data::*)(int)>(&game_data::ist_weapon_no)},
    };
    return table;
}

}  // namespace game
