/*
 * Draws the store and applies purchases straight to the saved preferences. on_gui drives it: while
 * the store is open it draws either the deals or the shortage prompt, and a button that reports a
 * press runs its purchase within the same call. Each purchase goes through pay, which works on the
 * cached balance, so get_balances must have run first. Opening the store does that, and
 * after_purchase repeats it.
 */
#include "game/armory/store.hpp"

#include <algorithm>
#include <string>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/localization/TextKeys.hpp"

namespace game {

void store::awake() {
    is_game_play = engine::find_with_tag(tags::Player) != nullptr;
    get_balances();
}

void store::get_balances() {
    auto& prefs = engine::prefs();
    total_coins = prefs.get_int(keys::total_coins);
    medic_count = prefs.get_int(keys::medic_pack_count);
    air_strike_count = prefs.get_int(keys::air_strike_count);
    captions_ = {Language_Changer_Manager::translated(text_keys::coins_balance, std::to_string(total_coins)),
                 Language_Changer_Manager::translated("PLAY"),
                 Language_Changer_Manager::translated("BACK"),
                 Language_Changer_Manager::translated("NOT ENOUGH COINS"),
                 Language_Changer_Manager::translated("OK"),
                 Language_Changer_Manager::translated("MORE GAMES")};
}

// Either takes the price and saves the rest, or raises the prompt and changes no balance, so
// callers must stop on false. A balance equal to the price is enough: 250 coins pay for a 250 deal
// and leave 0.
bool store::pay(int price) {
    if (total_coins < price) {
        show_not_enough_propmt = true;
        return false;
    }
    total_coins -= price;
    engine::prefs().set_int(keys::total_coins, total_coins);
    return true;
}

void store::after_purchase() {
    // pay lowers total_coins but not the coin caption, so the captions are rebuilt here.
    get_balances();
    if (is_game_play) game_object().send_message(msg::refresh_values);
}

void store::buy_medic_pack(int count, int price) {
    if (!pay(price)) return;
    // Adds to the cached count: with 2 kits cached, the pack of 3 saves 5.
    medic_count += count;
    engine::prefs().set_int(keys::medic_pack_count, medic_count);
    after_purchase();
}

void store::buy_air_strike_pack(int count, int price) {
    if (!pay(price)) return;
    air_strike_count += count;
    engine::prefs().set_int(keys::air_strike_count, air_strike_count);
    after_purchase();
}

// Armour is saved as a type and an equipped flag, not as a count, so buying it again does not add
// up.
void store::buy_armour_pack(int type, int price) {
    if (!pay(price)) return;
    engine::prefs().set_int(keys::armour_selected, type);
    engine::prefs().set_int(keys::armour_equipped, 1);
    after_purchase();
}

// Replaces the cached counts without saving them. The next purchase adds to these values, while
// get_balances overwrites them with the saved ones.
void store::set_count_ingame(int medi, int air) {
    medic_count = medi;
    air_strike_count = air;
}

void store::make_game_play_false() { is_game_play = false; }

void store::open_store() {
    is_game_play = engine::find_with_tag(tags::Player) != nullptr;
    get_balances();
    show_not_enough_propmt = false;
    is_store_selected = true;
}

void store::on_gui(engine::Gui& gui) {
    if (!is_store_selected) {
        // Rearms the pause, so the next opening stops time again.
        paused_by_drawing_ = false;
        return;
    }
    // Time is stopped once per opening, not per frame, so a time scale set elsewhere while the
    // store is open is not overwritten.
    if (!paused_by_drawing_) {
        engine::time().set_time_scale(0);
        paused_by_drawing_ = true;
    }
    // The store's 1280 x 800 page, as large as the screen's canvas holds it, in the middle, over
    // a shade that keeps the level behind from being pressed.
    const engine::Vec2 canvas = gui.canvas_size();
    // Drawn before the origin and scale change, so it covers the whole canvas and not just the
    // page.
    gui.shade({0, 0, canvas.x, canvas.y});
    // The smaller ratio keeps the whole page visible. A 1600 x 800 canvas gives min(1.25, 1) = 1
    // and an origin of (160, 0).
    const float scale = std::min(canvas.x / 1280.0f, canvas.y / 800.0f);
    gui.set_origin((canvas - engine::Vec2(1280, 800) * scale) * 0.5f);
    gui.set_scale({scale, scale});
    if (show_not_enough_propmt)
        draw_prompt(gui);
    else
        draw_store(gui);
}

void store::draw_store(engine::Gui& gui) {
    gui.picture({0, 0, 1280, 800}, "store_background");
    gui.label({900, 30, 340, 60}, captions_.coins);
    for (std::size_t i = 0; i < medic_deals.size(); ++i) {
        const Deal d = medic_deals[i];
        // Columns start at 140, 480 and 820, which leaves 40 between buttons 300 wide.
        const float x = 140 + 340 * static_cast<float>(i);
        if (gui.picture_button({x, 160, 300, 200}, "store_medic_" + std::to_string(d.count), std::to_string(d.price)))
            buy_medic_pack(d.count, d.price);
    }
    for (std::size_t i = 0; i < air_strike_deals.size(); ++i) {
        const Deal d = air_strike_deals[i];
        const float x = 140 + 340 * static_cast<float>(i);
        if (gui.picture_button({x, 400, 300, 200}, "store_air_strike_" + std::to_string(d.count), std::to_string(d.price)))
            buy_air_strike_pack(d.count, d.price);
    }
    if (sells_armour && gui.picture_button({1140, 160, 120, 440}, "store_armour", std::to_string(armour_price)))
        buy_armour_pack(1, armour_price);
    // Both ways out restart time themselves, because on_gui returns early once is_store_selected
    // is false and does not restore the scale.
    if (gui.button({780, 660, 260, 100}, captions_.play)) {
        engine::time().set_time_scale(1);
        is_store_selected = false;
        game_object().send_message(msg::start_play);
    }
    if (gui.cancel_button({240, 660, 260, 100}, captions_.back)) {
        engine::time().set_time_scale(1);
        is_store_selected = false;
    }
}

void store::draw_prompt(engine::Gui& gui) {
    gui.shade({0, 0, 1280, 800});
    gui.box({340, 200, 600, 400}, captions_.not_enough);
    if (gui.cancel_button({400, 460, 220, 100}, captions_.ok)) show_not_enough_propmt = false;
    if (sells_armour) gui.button({660, 460, 220, 100}, captions_.more_games);  // no action
}

const engine::OpTable& store::operations() const {
    static const engine::OpTable table{
        {"make_game_play_false", &store::make_game_play_false},
        {"get_balances", &store::get_balances},
        {"open_store", &store::open_store},
    };
    return table;
}

}  // namespace game
