/*
 * Shows one upgrade track of a gun and sells its next level for coins. fill_bar() must run before
 * upgrade_pressed(), because it sets both the level to buy and the label the price is read back
 * from.
 */
#include "game/armory/inventory.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/localization/TextKeys.hpp"
#include "game/armory/price_text.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/preloadingscene.hpp"

namespace game {

void inventory::awake() {
    weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
    if (!engine::prefs().has(weapon_name)) engine::prefs().set_int(weapon_name, initial_value);
}

void inventory::fill_bar() {
    const int v = engine::prefs().get_int(weapon_name);
    if (bar_image) bar_image->set_fill_amount(static_cast<float>(v) * 0.2f);
    if (v < final_value) {
        const auto next = static_cast<std::size_t>(v + 1);
        // Prices are indexed by the level being bought: at level 1 the label shows entry 2. A
        // level outside the list leaves it empty.
        if (upgrade_price_text)
            upgrade_price_text->text = v + 1 >= 0 && next < upgrade_prices.size() ? std::to_string(upgrade_prices[next]) : "";
        next_invent_no = v + 1;
    } else {
        if (upgrade_btn) upgrade_btn->set_active(false);
        if (upgrade_price_text) upgrade_price_text->text = Language_Changer_Manager::translated(text_keys::upgraded);
        next_invent_no = v;
    }
}

void inventory::upgrade_pressed() {
    auto& prefs = engine::prefs();
    const int coins = prefs.get_int(keys::total_coins);
    auto price = read_price(upgrade_price_text.get(), "upgrade_pressed");
    // Without a readable price nothing is bought or charged.
    if (!price) return;
    if (coins >= *price) {
        prefs.set_int(weapon_name, next_invent_no);
        // This rewrites the label for the following level, so the charge below uses the price read
        // beforehand.
        fill_bar();
        prefs.set_int(keys::total_coins, coins - *price);
        // Comes after the new balance is stored, so the refresh can pick it up.
        show_total_coins();
    } else if (not_enough_coinobj) {
        not_enough_coinobj->set_active(true);
    }
}

void inventory::show_total_coins() { refresh_show_values(); }

const engine::OpTable& inventory::operations() const {
    static const engine::OpTable table{
        {"fill_bar", &inventory::fill_bar},
        {"upgrade_pressed", &inventory::upgrade_pressed},
        {"show_total_coins", &inventory::show_total_coins},
    };
    return table;
}

}  // namespace game
