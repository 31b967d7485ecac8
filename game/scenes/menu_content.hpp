#pragma once
// The tables the main menu reads: content/menu.json (maps, level rows, consumable and coin
// packs, languages, tips) and content/guns.json (the gun catalogue with weights, prices
// and upgrade tracks; the level scene may read the weights from it too).
//
// Both are checked when read; bad data is refused whole with a message naming the table and
// the entry ("content/guns.json: gun 3: track zoom: 2 prices for final level 3").

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace game::content
