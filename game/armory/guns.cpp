/*
 * Picks a gun card's look from its stored ownership flag, which awake() creates as locked when
 * missing.
 */
#include "game/armory/guns.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void guns::awake() {
    weapon_string = std::to_string(this_weapon_no);
    auto& prefs = engine::prefs();
    const std::string key = "weapons_unlocked_" + weapon_string;
    if (!prefs.has(key)) prefs.set_int(key, 0);
    // Written on every awake, so gun 1 is owned whatever was stored before.
    if (this_weapon_no == 1) prefs.set_int(key, 1);
}

void guns::on_enable() {
    const bool owned = engine::prefs().get_int("weapons_unlocked_" + weapon_string) != 0;
    if (locked_obj) locked_obj->set_active(!owned);
    if (unlocked_obj) unlocked_obj->set_active(owned);
}

}  // namespace game
