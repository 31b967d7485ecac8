#include "game/scenes/level_guns.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/game_data.hpp"
#include "game/level/level_sounds.hpp"

namespace game {

namespace {

int level_guns_clamp(int level, const content::UpgradeTrack& track, int gun, const char* name) {
    if (level > track.final) {
        engine::log().warning("gun " + std::to_string(gun) + " has " + name + " level " + std::to_string(level) +
                              " above its top level " + std::to_string(track.final) + "; the level plays the top level");
        return track.final;
    }
    return std::max(level, 1);
}

}  // namespace

fps::WeaponDef gun_weapon(const content::Gun& gun, const content::UpgradeSteps& steps, GunLevels levels) {
    const std::vector<fps::WeaponDef> standard = fps::PlayerDef::default_weapons();
    fps::WeaponDef w = standard[gun.sniper ? 1 : 0];
    w.name = gun.name;
    w.number = gun.number;
    w.carried = true;
    w.weight = gun.weight;
    w.sniper = gun.sniper;
    const float clip = 1 + steps.clipsize * float(levels.clipsize - 1);
    w.magazine_size = std::max(1, int(std::lround(float(gun.magazine) * clip)));
    w.damage = gun.damage * (1 + steps.damage * float(levels.damage - 1));
    const float zoom = 1 + steps.zoom * float(levels.zoom - 1);
    w.scope_fov /= zoom;
    w.max_zoom_fov /= zoom;
    // The gun in hand is the catalogue's gun: its parts and finishes.
    w.look = gun.look;
    w.color = engine::Vec4(gun.look.finish, 1);
    w.shot_sound = gun.sniper ? level_sounds::sniper_shot : level_sounds::assault_shot;
    w.impact_sound = level_sounds::bullet_impact;
    return w;
}

LevelArms level_arms(const content::GunTables& tables, int chosen, GunLevels levels) {
    LevelArms arms;
    if (tables.guns.empty()) return arms;
    const int count = int(tables.guns.size());
    if (chosen < 1 || chosen > count) {
        engine::log().warning("the chosen gun " + std::to_string(chosen) + " is not in content/guns.json; the level gives gun 1");
        chosen = 1;
    }
    const content::Gun& gun = tables.guns[std::size_t(chosen - 1)];
    levels.clipsize = level_guns_clamp(levels.clipsize, gun.clipsize, chosen, "clipsize");
    levels.damage = level_guns_clamp(levels.damage, gun.damage_track, chosen, "damage");
    levels.zoom = level_guns_clamp(levels.zoom, gun.zoom, chosen, "zoom");
    arms.chosen_slot = gun.sniper ? 1 : 0;
    arms.gun_number = chosen;
    // The other slot keeps the standard gun; it is no catalogue gun, so it has no number.
    arms.player.weapons[std::size_t(1 - arms.chosen_slot)].number = 0;
    arms.player.weapons[std::size_t(arms.chosen_slot)] = gun_weapon(gun, tables.steps, levels);
    return arms;
}

LevelArms chosen_arms(const std::filesystem::path& content_dir) {
    auto tables = content::load_guns(content_dir);
    if (!tables.value) {
        engine::log().warning(tables.error + "; the player carries the standard guns");
        LevelArms standard;
        for (auto& w : standard.player.weapons) w.number = 0;
        return standard;
    }
    game_data* data = game_data::Instance();
    const int chosen = data->ist_weapon_no();
    const int number = chosen >= 1 && chosen <= int(tables.value->guns.size()) ? chosen : 1;
    // The armory copies the stored magazine and zoom levels when it is opened; a run that goes
    // to a level without opening it still plays the upgrades bought in earlier runs.
    engine::Prefs& prefs = engine::prefs();
    if (prefs.has(keys::weapon_clipsize(number))) data->ist_clip_size = prefs.get_int(keys::weapon_clipsize(number));
    if (prefs.has(keys::weapon_zoom(number))) data->zoom = prefs.get_int(keys::weapon_zoom(number));
    GunLevels levels;
    levels.clipsize = data->ist_clip_size;
    levels.zoom = data->zoom;
    // The damage upgrade is read from its own key: the armory's copy stays the armory's.
    levels.damage = prefs.get_int(keys::weapon_damage(number), 1);
    return level_arms(*tables.value, chosen, levels);
}

}  // namespace game
