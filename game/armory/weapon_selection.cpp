/*
 * Keeps one gun visible and carries the choice between the panel and game_data. Enabling the panel
 * shows the gun stored there and loads its values. Stepping changes only current_weapon and the
 * visible entries; buy_weapon and next_pressed write the choice back. Stepping hides just the
 * entry named by current_weapon, so that field must match the gun on display.
 */
#include "game/armory/weapon_selection.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/text.hpp"
#include "game/armory/price_text.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/game_data.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"

namespace game {

bool weapon_selection::is_weapon_selection = false;

namespace {
// The flag is static, so making a new panel does not clear it; this registers a function that
// does.
const engine::StaticReset reset_weapon_selection{[] { weapon_selection::is_weapon_selection = false; }};
}  // namespace

void weapon_selection::awake() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    // Entry 0 is not a gun, so five entries give guns 1 to 4.
    total_weapons = static_cast<int>(guns.size()) - 1;
}

void weapon_selection::on_enable() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    show_total_coins();
    // Must come before set_game_data_values, which stores current_weapon; a fallback to gun 1 thus
    // reaches game_data too.
    activate_weapon();
    set_game_data_values();
}

void weapon_selection::show_total_coins() { refresh_show_values(); }

// Each list is checked on its own, so the two may differ in length or have empty entries.
void weapon_selection::show_entry(int n, bool on) {
    if (n < 0) return;
    const auto k = static_cast<std::size_t>(n);
    if (k < guns.size() && guns[k]) guns[k]->set_active(on);
    if (k < guns_activated_blip.size() && guns_activated_blip[k]) guns_activated_blip[k]->set_active(on);
}

// Shows the gun stored in game_data, or gun 1 if that number is unusable. With five entries, 3
// shows gun 3, 0 gives gun 1 silently, and 5 or -1 gives gun 1 with a log entry.
void weapon_selection::activate_weapon() {
    const int a = game_data::Instance()->ist_weapon_no();
    const int length = static_cast<int>(guns.size());
    for (int n = 1; n < length; ++n) show_entry(n, n == a);
    current_weapon = a;
    if (a == 0) {
        show_entry(1, true);
        current_weapon = 1;
    }
    if (a >= length || a < 0) {
        engine::log().write("guns number is wrongly selected");
        show_entry(1, true);
        current_weapon = 1;
    }
}

void weapon_selection::set_game_data_values() {
    const int c = current_weapon;
    game_data* data = game_data::Instance();
    auto& prefs = engine::prefs();
    data->ist_weapon_no(c);
    data->ist_clip_size = prefs.get_int(keys::weapon_clipsize(c));
    data->ist_damage = prefs.get_int(keys::weapon_damage(c));
    data->zoom = prefs.get_int(keys::weapon_zoom(c));
}

void weapon_selection::step_to(int n) {
    // The old entry is hidden before current_weapon is overwritten. If both numbers are the same,
    // the gun ends up shown.
    show_entry(current_weapon, false);
    current_weapon = n;
    show_entry(current_weapon, true);
    engine::send_to_main_camera(msg::Click);
}

// Wraps only past the top: with four guns, 5 becomes 1.
void weapon_selection::next_weapon_btn_click(int wep_no) { step_to(wep_no > total_weapons ? 1 : wep_no); }

void weapon_selection::next_weapon_btn_click_2() {
    const int n = current_weapon + 1;
    step_to(n > total_weapons ? 1 : n);
}

void weapon_selection::prev_weapon_btn_click() {
    const int n = current_weapon - 1;
    // Gun 1 wraps to the last gun; the test for n < 0 covers current_weapon still being 0.
    step_to(current_weapon == 1 || n < 0 ? total_weapons : n);
}

void weapon_selection::disable_all() {
    for (std::size_t n = 1; n < guns.size(); ++n)
        if (guns[n]) guns[n]->set_active(false);
}

// The price is read from the given text, and if it cannot be read only the click happens. A
// purchase also selects the gun. With 900 coins and a price of 500, 400 remain.
void weapon_selection::buy_weapon(engine::Text* coins_req) {
    auto& prefs = engine::prefs();
    const int coins = prefs.get_int(keys::total_coins);
    if (auto price = read_price(coins_req, "buy_weapon")) {
        if (coins >= *price) {
            prefs.set_int(keys::weapons_unlocked(current_weapon), 1);
            // Set before activate_weapon, which takes the gun to show from game_data.
            game_data::Instance()->ist_weapon_no(current_weapon);
            disable_all();
            activate_weapon();
            prefs.set_int(keys::total_coins, coins - *price);
            show_total_coins();
        } else if (not_enough_coinobj) {
            not_enough_coinobj->set_active(true);
            // The receiver learns which panel to bring back, since this one hides itself next.
            engine::send_message(*not_enough_coinobj, msg::set_prev_panel, game_object());
            game_object().set_active(false);
        }
    }
    engine::send_to_main_camera(msg::Click);
}

void weapon_selection::upgrade_btn_pressed(int num) {
    // weapons_upgrade reads this static when it is enabled, so it must be set before the upgrade
    // panel is shown.
    GameManager::weapon_upgrade_no = num;
    game_object().set_active(false);
    if (upgrade_panel) upgrade_panel->set_active(true);
    engine::send_to_main_camera(msg::Click);
}

void weapon_selection::next_pressed() {
    // Stepping leaves game_data alone, so the gun on display is stored here before the level
    // loads.
    set_game_data_values();
    game_object().set_active(false);
    if (loading_panel) {
        loading_panel->set_active(true);
        engine::send_message(*loading_panel, msg::start_loading, std::string(names::level_scene));
    }
    engine::send_to_main_camera(msg::Click);
}

void weapon_selection::back_pressed() {
    game_object().set_active(false);
    if (back_panel) back_panel->set_active(true);
    engine::send_to_main_camera(msg::Click);
}

const engine::OpTable& weapon_selection::operations() const {
    static const engine::OpTable table{
        {"next_weapon_btn_click", &weapon_selection::next_weapon_btn_click},
        {"next_weapon_btn_click_2", &weapon_selection::next_weapon_btn_click_2},
        {"prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click},
        {"buy_weapon", &weapon_selection::buy_weapon},
        {"upgrade_btn_pressed", &weapon_selection::upgrade_btn_pressed},
        {"next_pressed", &weapon_selection::next_pressed},
        {"back_pressed", &weapon_selection::back_pressed},
        {"activate_weapon", &weapon_selection::activate_weapon},
        {"set_game_data_values", &weapon_selection::set_game_data_values},
        {"disable_all", &weapon_selection::disable_all},
        {"show_total_coins", &weapon_selection::show_total_coins},
    };
    return table;
}

}  // namespace game
