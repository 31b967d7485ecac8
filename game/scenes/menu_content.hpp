#pragma once
// The tables the main menu reads: content/menu.json (maps, level rows, consumable and coin
// packs, languages, tips) and content/guns.json (the gun catalogue with weights, prices
// and upgrade tracks). The level scene reads content/guns.json on its own (load_guns) to arm
// the player with the chosen gun.
//
// Both are checked when read; bad data is refused whole with a message naming the table and
// the entry ("content/guns.json: gun 3: track zoom: 2 prices for final level 3").

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fps/gun_model.hpp"

namespace game::content {

struct UpgradeTrack {
    int initial = 1;
    int final = 3;
    std::vector<int> prices;  // entry k: the price of reaching level k
};

struct Gun {
    int number = 0;
    std::string name;
    float weight = 0;  // percent
    int price = 0;
    bool sniper = false;
    int magazine = 30;
    float damage = 25;
    UpgradeTrack clipsize, damage_track, zoom;
    // Its parts and finishes ("look", optional: the framework's assault or sniper look).
    fps::GunLook look;
};

// What one upgrade level above the first adds, as a share of the gun's own value
// ("upgrade_steps" in content/guns.json, optional): magazine size, damage, and the scope's
// magnification (its field of view is divided by 1 + zoom step per level).
struct UpgradeSteps {
    float clipsize = 0.25f;
    float damage = 0.15f;
    float zoom = 0.25f;
};

struct GunTables {
    std::vector<Gun> guns;  // index = gun number - 1
    UpgradeSteps steps;
};

struct LoadedGuns {
    std::optional<GunTables> value;
    std::string error;
};

struct MapEntry {
    std::string name;
    std::string picture;
};

struct Pack {
    std::string kind;  // "medic", "air_strike", "armour"
    int count = 1;
    int price = 0;
};

struct CoinPack {
    int coins = 0;
    std::string price;
};

struct MenuTables {
    std::vector<MapEntry> maps;  // four
    int levels_per_map = 15;
    int levels_per_page = 15;
    std::vector<Pack> consumables;
    std::vector<CoinPack> coin_packs;
    std::vector<std::string> languages;              // table files, position = language number
    std::vector<std::vector<int>> language_pages;    // the picker's pages of language numbers
    std::vector<std::string> language_names;         // shown on the picker, by language number
    std::vector<std::string> tips;
    std::vector<Gun> guns;                            // index = gun number - 1
};

struct LoadedMenu {
    std::optional<MenuTables> value;
    std::string error;
};

// `menu_table` and `guns_table` name the sources in messages.
LoadedMenu parse_menu(std::string_view menu_text, std::string_view guns_text, const std::string& menu_table = "content/menu.json",
                      const std::string& guns_table = "content/guns.json");
// Reads content_dir/menu.json and content_dir/guns.json (at most 1 MB each).
LoadedMenu load_menu(const std::filesystem::path& content_dir);

// The gun catalogue alone, checked as load_menu checks it.
LoadedGuns parse_guns(std::string_view guns_text, const std::string& guns_table = "content/guns.json");
LoadedGuns load_guns(const std::filesystem::path& content_dir);

}  // namespace game::content
