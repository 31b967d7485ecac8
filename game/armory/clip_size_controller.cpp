#include "game/armory/clip_size_controller.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/localization/TextKeys.hpp"

namespace game {

void clip_size_controller::awake() {
    weapon_name = std::to_string(weapon_number);
    if (!engine::prefs().has(key())) engine::prefs().set_int(key(), initial_value);
}

void clip_size_controller::activate_blips() {
    const int v = engine::prefs().get_int(key());
    for (std::size_t i = 0; i < blips.size(); ++i)
        if (blips[i]) blips[i]->set_active(static_cast<int>(i) <= v);
    if (v < final_value) {
        if (upgrade_btn) upgrade_btn->set_active(true);
        const auto next = static_cast<std::size_t>(v + 1);
        if (upgrade_price_text)
            upgrade_price_text->text = v + 1 >= 0 && next < upgrade_prices.size() ? std::to_string(upgrade_prices[next]) : "";
    } else {
        if (upgrade_btn) upgrade_btn->set_active(false);
        // At the top level the row reads "UPGRADED", as the damage and zoom rows do (it shares
        // its price text with the row's bar).
        if (upgrade_price_text) upgrade_price_text->text = Language_Changer_Manager::translated(text_keys::upgraded);
    }
}

const engine::OpTable& clip_size_controller::operations() const {
    static const engine::OpTable table{{"activate_blips", &clip_size_controller::activate_blips}};
    return table;
}

}  // namespace game
