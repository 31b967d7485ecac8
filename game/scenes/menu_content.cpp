/*
 * Turns the menu and gun JSON files into checked tables, or into one error message. The load
 * functions read the files and hand the text to the parse functions, which can also be called
 * directly with text. Small field readers check presence, type and range, and throw on the first
 * fault with a path such as "gun 3: track zoom" in the message. The parse functions catch that and
 * set the value after everything has passed, so a caller gets a complete table or an error, not a
 * half-filled one.
 */
#include "game/scenes/menu_content.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game::content {

namespace {

using nlohmann::json;

// Carries a content fault from the readers up to parse_menu or parse_guns, which turn it into the
// error text. Code that calls a reader from elsewhere must catch it too.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed document, so the result must not outlive that document. A
// value that is not an object is reported as a missing field.
const json& menu_field(const json& o, const char* name, const std::string& where) {
    if (!o.is_object() || !o.contains(name)) throw Bad(where + ": missing \"" + name + "\"");
    return o.at(name);
}
// Both bounds are inclusive. A number written as 3.0 is refused, since the JSON library stores it
// as a float.
int menu_integer(const json& o, const char* name, const std::string& where, int min, int max) {
    const json& v = menu_field(o, name, where);
    if (!v.is_number_integer()) throw Bad(where + ": \"" + name + "\" is not a whole number");
    // Read as long long and checked before narrowing, so 5000000000 is reported as out of range
    // and does not wrap into a valid int.
    const long long n = v.get<long long>();
    if (n < min || n > max)
        throw Bad(where + ": \"" + name + "\" " + std::to_string(n) + " is outside " + std::to_string(min) + ".." +
                  std::to_string(max));
    return static_cast<int>(n);
}
float menu_number(const json& o, const char* name, const std::string& where, float min, float max) {
    const json& v = menu_field(o, name, where);
    if (!v.is_number()) throw Bad(where + ": \"" + name + "\" is not a number");
    const double d = v.get<double>();
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, would be
    // refused as well.
    if (!(d >= min && d <= max)) throw Bad(where + ": \"" + name + "\" is outside its range");
    return static_cast<float>(d);
}
std::string menu_text(const json& o, const char* name, const std::string& where) {
    const json& v = menu_field(o, name, where);
    if (!v.is_string()) throw Bad(where + ": \"" + name + "\" is not a text");
    return v.get<std::string>();
}
const json& menu_array(const json& o, const char* name, const std::string& where) {
    const json& v = menu_field(o, name, where);
    if (!v.is_array()) throw Bad(where + ": \"" + name + "\" is not a list");
    return v;
}

// Reads one upgrade track. Levels run from 0 to 5, and prices are indexed by level.
UpgradeTrack track(const json& upgrades, const char* name, const std::string& where) {
    const std::string w = where + ": track " + name;
    const json& t = menu_field(upgrades, name, where);
    UpgradeTrack out;
    out.initial = menu_integer(t, "initial", w, 0, 5);
    // The lower bound is the level just read, so the final level cannot be below the initial one;
    // "initial" must be read first.
    out.final = menu_integer(t, "final", w, out.initial, 5);
    for (const json& p : menu_array(t, "prices", w)) {
        if (!p.is_number_integer() || p.get<long long>() < 0 || p.get<long long>() > 100000000)
            throw Bad(w + ": a price is not a whole number of coins");
        out.prices.push_back(p.get<int>());
    }
    // One price is needed for each level from 0 to the final one: a final level of 3 needs at
    // least 4 prices. Extra prices are accepted and kept.
    if (static_cast<int>(out.prices.size()) < out.final + 1)
        throw Bad(w + ": " + std::to_string(out.prices.size()) + " prices for final level " + std::to_string(out.final));
    return out;
}

// Fills everything in MenuTables except the guns, which parse_menu adds from the other file.
MenuTables parse_menu_json(const json& m, const std::string& where) {
    MenuTables t;
    const json& maps = menu_array(m, "maps", where);
    if (maps.size() != 4) throw Bad(where + ": \"maps\" must list the four maps");
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const std::string w = where + ": map " + std::to_string(i);
        t.maps.push_back({menu_text(maps[i], "name", w), menu_text(maps[i], "picture", w)});
    }
    // Both bounds are 15, so the field must be present and no other value passes.
    t.levels_per_map = menu_integer(m, "levels_per_map", where, 15, 15);
    t.levels_per_page = menu_integer(m, "levels_per_page", where, 1, 15);
    for (const json& p : menu_array(m, "consumables", where)) {
        const std::string w = where + ": consumable " + std::to_string(t.consumables.size());
        // Values in braces are evaluated from left to right, so with several faults the kind is
        // reported first, then the count, then the price.
        Pack pack{menu_text(p, "kind", w), menu_integer(p, "count", w, 1, 1000), menu_integer(p, "price", w, 0, 100000000)};
        if (pack.kind != "medic" && pack.kind != "air_strike" && pack.kind != "armour")
            throw Bad(w + ": unknown kind \"" + pack.kind + "\"");
        t.consumables.push_back(pack);
    }
    const json& packs = menu_array(m, "coin_packs", where);
    if (packs.empty() || packs.size() > 5) throw Bad(where + ": \"coin_packs\" must list 1 to 5 packs");
    for (const json& p : packs) {
        // Coin packs are counted from 1 in messages, while maps and consumables are counted from
        // 0.
        const std::string w = where + ": coin pack " + std::to_string(t.coin_packs.size() + 1);
        t.coin_packs.push_back({menu_integer(p, "coins", w, 1, 100000000), menu_text(p, "price", w)});
    }
    for (const json& l : menu_array(m, "languages", where)) {
        // A name must be a non-empty string without '/' or "..", so a relative path such as
        // "../x.json" is refused.
        if (!l.is_string() || l.get<std::string>().empty() || l.get<std::string>().find("..") != std::string::npos ||
            l.get<std::string>().find('/') != std::string::npos)
            throw Bad(where + ": a language table is not a plain file name");
        t.languages.push_back(l.get<std::string>());
    }
    if (t.languages.size() < 6) throw Bad(where + ": fewer than six language tables");
    for (const json& page : menu_array(m, "language_pages", where)) {
        std::vector<int> ids;
        if (!page.is_array()) throw Bad(where + ": a language page is not a list");
        for (const json& id : page) {
            // Pages hold indexes into the language list, so the languages must be read first: with
            // six tables the valid ids are 0 to 5. An id may appear twice, and a page may be
            // empty.
            if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() >= static_cast<long long>(t.languages.size()))
                throw Bad(where + ": a language page names a language without a table");
            ids.push_back(id.get<int>());
        }
        t.language_pages.push_back(std::move(ids));
    }
    if (t.language_pages.empty()) throw Bad(where + ": no language pages");
    for (const json& name : menu_array(m, "language_names", where)) {
        if (!name.is_string()) throw Bad(where + ": a language name is not a text");
        t.language_names.push_back(name.get<std::string>());
    }
    // Names and tables are matched by position, so the counts must be equal; a missing name would
    // shift those after it.
    if (t.language_names.size() != t.languages.size()) throw Bad(where + ": one language name per language table");
    // The list must be there but may be empty.
    for (const json& tip : menu_array(m, "tips", where)) {
        if (!tip.is_string()) throw Bad(where + ": a tip is not a text");
        t.tips.push_back(tip.get<std::string>());
    }
    return t;
}

// Reads red, green and blue, each from 0 to 1 inclusive. Exactly three entries are required, so a
// colour with an alpha value is refused.
engine::Vec3 menu_colour(const json& o, const char* name, const std::string& where) {
    const json& v = menu_field(o, name, where);
    if (!v.is_array() || v.size() != 3) throw Bad(where + ": \"" + name + "\" must list 3 numbers from 0 to 1");
    engine::Vec3 c;
    for (int i = 0; i < 3; ++i) {
        const json& x = v[std::size_t(i)];
        if (!x.is_number() || x.get<double>() < 0 || x.get<double>() > 1)
            throw Bad(where + ": \"" + name + "\" must list 3 numbers from 0 to 1");
        c[i] = x.get<float>();
    }
    return c;
}

// Accepts true and false alone; 0 and 1 are refused.
bool menu_flag(const json& o, const char* name, const std::string& where) {
    const json& v = menu_field(o, name, where);
    if (!v.is_boolean()) throw Bad(where + ": \"" + name + "\" is not true or false");
    return v.get<bool>();
}

// A gun's parts: every field optional, each one checked.
fps::GunLook gun_look(const json& o, bool sniper, const std::string& where) {
    // Starts from the full look of the gun's class, so a field left out keeps that default. A
    // sniper with just "bipod" set differs from the standard sniper in that one part at most.
    fps::GunLook look = sniper ? fps::GunLook::sniper() : fps::GunLook::assault();
    if (!o.is_object()) throw Bad(where + ": \"look\" is not an object");
    if (o.contains("body")) look.body = menu_number(o, "body", where, 0.15f, 0.8f);
    if (o.contains("barrel")) look.barrel = menu_number(o, "barrel", where, 0.1f, 1.2f);
    if (o.contains("heavy_barrel")) look.heavy_barrel = menu_flag(o, "heavy_barrel", where);
    if (o.contains("scope")) look.scope = menu_flag(o, "scope", where);
    if (o.contains("bipod")) look.bipod = menu_flag(o, "bipod", where);
    if (o.contains("carry_handle")) look.carry_handle = menu_flag(o, "carry_handle", where);
    if (o.contains("muzzle_brake")) look.muzzle_brake = menu_flag(o, "muzzle_brake", where);
    if (o.contains("magazine")) {
        const std::string m = menu_text(o, "magazine", where);
        if (m == "straight") look.magazine = fps::GunLook::Magazine::straight;
        else if (m == "curved") look.magazine = fps::GunLook::Magazine::curved;
        else if (m == "box") look.magazine = fps::GunLook::Magazine::box;
        else if (m == "small") look.magazine = fps::GunLook::Magazine::small;
        else throw Bad(where + ": \"magazine\" must be straight, curved, box or small");
    }
    if (o.contains("stock")) {
        const std::string s = menu_text(o, "stock", where);
        if (s == "solid") look.stock = fps::GunLook::Stock::solid;
        else if (s == "skeleton") look.stock = fps::GunLook::Stock::skeleton;
        else if (s == "folding") look.stock = fps::GunLook::Stock::folding;
        else throw Bad(where + ": \"stock\" must be solid, skeleton or folding");
    }
    if (o.contains("finish")) look.finish = menu_colour(o, "finish", where);
    if (o.contains("furniture")) look.furniture = menu_colour(o, "furniture", where);
    return look;
}

// Appends to the list and numbers guns by its size, so callers pass an empty one. A throw leaves
// the guns read so far in it, which does no harm here because both callers then drop the table.
void parse_guns_json(const json& g, const std::string& where, std::vector<Gun>& list) {
    const json& guns = menu_array(g, "guns", where);
    if (guns.empty()) throw Bad(where + ": no guns");
    for (const json& gun : guns) {
        Gun out;
        const std::string w0 = where + ": gun " + std::to_string(list.size() + 1);
        out.number = menu_integer(gun, "number", w0, 1, 1000);
        // Guns must be listed in order without gaps, so that gun n is at index n - 1. A third
        // entry numbered 4 is reported as "gun 3: numbered 4".
        if (out.number != static_cast<int>(list.size()) + 1) throw Bad(w0 + ": numbered " + std::to_string(out.number));
        const std::string w = where + ": gun " + std::to_string(out.number);
        out.name = menu_text(gun, "name", w);
        out.weight = menu_number(gun, "weight", w, 0, 100);
        out.price = menu_integer(gun, "price", w, 0, 100000000);
        const json& sniper = menu_field(gun, "sniper", w);
        if (!sniper.is_boolean()) throw Bad(w + ": \"sniper\" is not true or false");
        out.sniper = sniper.get<bool>();
        out.magazine = menu_integer(gun, "magazine", w, 1, 1000);
        out.damage = menu_number(gun, "damage", w, 0, 100000);
        const json& upgrades = menu_field(gun, "upgrades", w);
        out.clipsize = track(upgrades, "clipsize", w);
        out.damage_track = track(upgrades, "damage", w);
        out.zoom = track(upgrades, "zoom", w);
        // The default for a gun without a "look" field.
        out.look = out.sniper ? fps::GunLook::sniper() : fps::GunLook::assault();
        if (gun.contains("look")) out.look = gun_look(gun.at("look"), out.sniper, w + ": look");
        list.push_back(std::move(out));
    }
}

// The whole block is optional and its absence keeps the defaults of UpgradeSteps. Once it is
// present, all three steps are required.
UpgradeSteps parse_steps(const json& g, const std::string& where) {
    UpgradeSteps s;
    if (!g.contains("upgrade_steps")) return s;
    const std::string w = where + ": upgrade_steps";
    const json& steps = g.at("upgrade_steps");
    s.clipsize = menu_number(steps, "clipsize", w, 0, 10);
    s.damage = menu_number(steps, "damage", w, 0, 10);
    s.zoom = menu_number(steps, "zoom", w, 0, 10);
    return s;
}

// Reads a whole file into out, or returns false with a message in error.
bool read_menu_file(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing. The size is
    // checked before reading, so a large file is not loaded first; exactly 1048576 bytes still
    // passes.
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > (1u << 20)) {
        error = file.string() + ": larger than 1 MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// The parameter menu_text hides the reader function of the same name inside this body.
LoadedMenu parse_menu(std::string_view menu_text, std::string_view guns_text, const std::string& menu_table,
                      const std::string& guns_table) {
    LoadedMenu out;
    // With exceptions turned off, the library returns a discarded value for bad JSON, which is
    // tested next. An empty text counts as bad JSON too.
    const json menu = json::parse(menu_text, nullptr, false);
    if (menu.is_discarded()) {
        out.error = menu_table + ": not JSON";
        return out;
    }
    const json guns = json::parse(guns_text, nullptr, false);
    if (guns.is_discarded()) {
        out.error = guns_table + ": not JSON";
        return out;
    }
    try {
        MenuTables t = parse_menu_json(menu, menu_table);
        parse_guns_json(guns, guns_table, t.guns);
        // Reached after both files have passed; a fault in the guns also drops a menu that was
        // good.
        out.value = std::move(t);
    } catch (const Bad& e) {
        out.error = e.what();
    }
    return out;
}

LoadedMenu load_menu(const std::filesystem::path& content_dir) {
    std::string menu, guns, error;
    // The || stops at the first file that fails, so error holds the message for that one.
    if (!read_menu_file(content_dir / "menu.json", menu, error) || !read_menu_file(content_dir / "guns.json", guns, error))
        return {std::nullopt, error};
    return parse_menu(menu, guns);
}

LoadedGuns parse_guns(std::string_view guns_text, const std::string& guns_table) {
    LoadedGuns out;
    const json guns = json::parse(guns_text, nullptr, false);
    if (guns.is_discarded()) {
        out.error = guns_table + ": not JSON";
        return out;
    }
    try {
        GunTables t;
        parse_guns_json(guns, guns_table, t.guns);
        // By now parse_guns_json has shown that the document is an object, as it found "guns" in
        // it.
        t.steps = parse_steps(guns, guns_table);
        out.value = std::move(t);
    } catch (const Bad& e) {
        out.error = e.what();
    }
    return out;
}

// Needs guns.json alone, so a fault in menu.json does not stop the guns from loading.
LoadedGuns load_guns(const std::filesystem::path& content_dir) {
    std::string guns, error;
    if (!read_menu_file(content_dir / "guns.json", guns, error)) return {std::nullopt, error};
    return parse_guns(guns);
}

}  // namespace game::content
