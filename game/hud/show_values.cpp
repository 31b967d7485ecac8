/*
 * Writes one stored number, chosen by `type`, into a label. show() reads the preferences anew on
 * each call, so after a balance changes it is enough to call it again; for stars it has
 * cal_stars() add up the total first.
 */
#include "game/hud/show_values.hpp"

#include <string>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/PrefKeys.hpp"

namespace game {

void show_values::awake() {
    auto& prefs = engine::prefs();
    coins_count = prefs.get_int(keys::total_coins);
    airstrike = prefs.get_int(keys::air_strike_count);
    medic = prefs.get_int(keys::medic_pack_count);
    show();
}

void show_values::cal_stars() {
    // The total is a member, so without this reset repeated calls would add up.
    total_str = 0;
    for (std::string_view key : {keys::stars_value1, keys::stars_value2, keys::stars_value3}) {
        const std::string stars = engine::prefs().get_string(key);
        // Position 0 is skipped, and reading ends after position 30 or at the string's end: "0321"
        // gives 3 + 2 + 1 = 6, and "03x" gives 3 - 1 = 2.
        for (std::size_t i = 1; i <= 30 && i < stars.size(); ++i) {
            const char c = stars[i];
            total_str += c >= '0' && c <= '9' ? c - '0' : -1;
        }
    }
}

void show_values::show() {
    auto& prefs = engine::prefs();
    int value = 0;
    switch (type) {
        case value_type::coins: value = coins_count = prefs.get_int(keys::total_coins); break;
        case value_type::stars: cal_stars(); value = total_str; break;
        case value_type::medic: value = medic = prefs.get_int(keys::medic_pack_count); break;
        case value_type::airstrike: value = airstrike = prefs.get_int(keys::air_strike_count); break;
        // An unknown type leaves the label's text as it was.
        default: engine::log().write("select your type"); return;
    }
    if (text) text->text = std::to_string(value);
}

const engine::OpTable& show_values::operations() const {
    static const engine::OpTable table{
        {"show", &show_values::show},
        {"cal_stars", &show_values::cal_stars},
    };
    return table;
}

}  // namespace game
