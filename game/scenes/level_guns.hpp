#pragma once
// The player's guns in the level: the gun chosen in the armory, as content/guns.json describes
// it and raised by its upgrade levels, in the slot of its kind (assault 0, sniper 1), with the
// framework's standard gun of the other kind beside it so the switch control still offers both.
// The chosen gun is the one in the player's hands when the level starts.
//
//   LevelArms arms = chosen_arms(engine::runtime().content_dir());
//   engine::prefs().set_int("MyWeapon", arms.chosen_slot);
//   fps::build_player(root, arms.player);
//
// Upgrade levels: magazine size and zoom from game_data (as the armory copied them), damage
// from the gun's own "weapon_" + n + "_damage" key. A level counts above 1 only: level 0 (a gun
// whose keys were never made) plays the gun as listed; a level above the track's top plays the
// top level. A chosen number outside the catalogue, or a catalogue that cannot be read, gives
// gun 1 (or the framework's standard guns) with a line in the log.

#include <filesystem>

#include "fps/builders.hpp"
#include "game/scenes/menu_content.hpp"

namespace game {

struct GunLevels {
    int clipsize = 1;
    int damage = 1;
    int zoom = 1;
};

struct LevelArms {
    fps::PlayerDef player;
    int chosen_slot = 0;  // the slot of the chosen gun
    int gun_number = 0;   // the catalogue number it plays (0: the standard guns)
};

// Gun `gun` at `levels` (already within its tracks).
fps::WeaponDef gun_weapon(const content::Gun& gun, const content::UpgradeSteps& steps, GunLevels levels);
// The arms for gun number `chosen` of `tables` at `levels`.
LevelArms level_arms(const content::GunTables& tables, int chosen, GunLevels levels);
// Reads the chosen gun and its levels from game_data and the store, and the catalogue.
LevelArms chosen_arms(const std::filesystem::path& content_dir);

}  // namespace game
