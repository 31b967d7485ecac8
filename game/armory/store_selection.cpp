/*
 * Runs the store panel: operations change coins and item counts in the preferences, then
 * get_count_of_items copies them back into the fields, refreshes the display and, inside a level,
 * notifies the store item controller. Enabling the panel stops time in a level and disabling it
 * restarts time, so hiding the panel is what resumes play. is_game_play is settled in awake and
 * decides the pause, the notification and where the play button leads.
 */
#include "game/armory/store_selection.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/armory/purchase_meta.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/BannerManager.hpp"

namespace game {

void store_selection::awake() {
    is_game_play = engine::find_with_tag(tags::Player) != nullptr;
    get_count_of_items();
    if (is_game_play) engine::time().set_time_scale(0);
}

void store_selection::on_enable() {
    if (MyScrolletc) MyScrolletc->set_horizontal_normalized_position(0);
    // on_disable has set time running again since the last showing, so each new showing must pause
    // anew.
    if (is_game_play) engine::time().set_time_scale(0);
    get_count_of_items();
}

void store_selection::on_disable() { engine::time().set_time_scale(1); }

// Besides the display, this renews the cached values that the purchases build on, so it has to run
// after each change to the saved ones.
void store_selection::get_count_of_items() {
    auto& prefs = engine::prefs();
    total_coins = prefs.get_int(keys::total_coins);
    total_medi_pack = prefs.get_int(keys::medic_pack_count);
    total_air_strike_pack = prefs.get_int(keys::air_strike_count);
    refresh_show_values();
    if (is_game_play) engine::send_to_tag(tags::store_item_controller, msg::calculate_variable_values);
}

void store_selection::set_prev_panel(engine::GameObject* obj) { prev_panel = obj; }
void store_selection::prev_panel_rec(engine::GameObject* obj) { prev_panel_for_header = obj; }

// The coin store is activated first and then told which panel to return to. This panel stays
// active beneath it, so a level remains paused. Without a coin store this does nothing.
void store_selection::short_of_coins() {
    if (!nec_panel) return;
    nec_panel->set_active(true);
    engine::send_message(*nec_panel, msg::set_prev_panel, game_object());
}

// Reads the balance fresh but takes the item count from the caller's cached field, which must
// therefore match the saved one. With 1000 coins, 2 items cached and a pack of 3 for 325, it saves
// 675 coins and 5 items. A button without a purchase_meta is logged and changes nothing.
void store_selection::buy_pack(engine::GameObject* obj_clicked, std::string_view count_key, int cached_count) {
    auto* meta = obj_clicked ? obj_clicked->get<purchase_meta>() : nullptr;
    if (!meta) {
        engine::log().error("store_selection: the pressed button carries no pack");
        return;
    }
    auto& prefs = engine::prefs();
    const int coins = prefs.get_int(keys::total_coins);
    if (coins < meta->price) {
        short_of_coins();
        engine::send_to_main_camera(msg::Click);
        return;
    }
    prefs.set_int(keys::total_coins, coins - meta->price);
    prefs.set_int(count_key, cached_count + meta->number_of_items);
    get_count_of_items();
    engine::send_to_main_camera(msg::play_buy_sound);
}

void store_selection::buy_medic_pack(engine::GameObject* obj_clicked) {
    buy_pack(obj_clicked, keys::medic_pack_count, total_medi_pack);
}

void store_selection::buy_air_strike_pack(engine::GameObject* obj_clicked) {
    buy_pack(obj_clicked, keys::air_strike_count, total_air_strike_pack);
}

// Unlike buy_pack, this plays the click in each case, even after an error, and ignores
// number_of_items, since armour is saved as a selection and a flag.
void store_selection::buy_armour_pack(engine::GameObject* obj_clicked) {
    auto* meta = obj_clicked ? obj_clicked->get<purchase_meta>() : nullptr;
    if (meta) {
        // The balance cached when the store was last shown or refreshed decides.
        if (total_coins < meta->price) {
            short_of_coins();
        } else {
            auto& prefs = engine::prefs();
            prefs.set_int(keys::total_coins, total_coins - meta->price);
            prefs.set_int(keys::armour_selected, 0);
            prefs.set_int(keys::armour_equipped, 1);
            get_count_of_items();
        }
    } else {
        engine::log().error("store_selection: the pressed button carries no pack");
    }
    engine::send_to_main_camera(msg::Click);
}

// There are three ways out. Outside a level, the loading panel is sent the level scene's name. In
// a level that has ended, it gets the reload message instead. Otherwise the store just closes and
// the previous panel returns; a level with no GameManager found counts as still running.
void store_selection::play_btn_pressed() {
    auto show_loading = [&](bool reload) {
        if (!loading_panel) return;
        loading_panel->set_active(true);
        if (reload)
            engine::send_message(*loading_panel, msg::start_loading_loaded);
        else
            engine::send_message(*loading_panel, msg::start_loading, std::string(names::level_scene));
    };
    if (!is_game_play) {
        show_loading(false);
        game_object().set_active(false);
    } else if (auto* level = engine::runtime().find_of_type<GameManager>(); level && level->game_end_called) {
        // Hiding the panel leads to on_disable, which sets the time scale back to 1, so no branch
        // here has to do it.
        game_object().set_active(false);
        show_loading(true);
    } else {
        if (prev_panel) prev_panel->set_active(true);
        game_object().set_active(false);
    }
    engine::send_to_main_camera(msg::Click);
}

void store_selection::back_pressed() {
    // Inside a level too the store goes back to the panel that opened it: without it the player
    // would be left in a running level without its controls, or after its end with no way on.
    if (prev_panel) prev_panel->set_active(true);
    game_object().set_active(false);
    // Hiding the object does not end this call, so the banner and the click are still handled
    // after it.
    if (is_game_play) Hide_Banner();
    engine::send_to_main_camera(msg::Click);
}

// The number passed with the press is ignored in both handlers; they only play the click.
void store_selection::panel_active_click(int) { engine::send_to_main_camera(msg::Click); }
void store_selection::button_active_click(int) { engine::send_to_main_camera(msg::Click); }
void store_selection::Hide_Banner() { BannerManager::Instance().HideBanner(); }

const engine::OpTable& store_selection::operations() const {
    static const engine::OpTable table{
        {"set_prev_panel", &store_selection::set_prev_panel},
        {"prev_panel_rec", &store_selection::prev_panel_rec},
        {"buy_medic_pack", &store_selection::buy_medic_pack},
        {"buy_air_strike_pack", &store_selection::buy_air_strike_pack},
        {"buy_armour_pack", &store_selection::buy_armour_pack},
        {"play_btn_pressed", &store_selection::play_btn_pressed},
        {"back_pressed", &store_selection::back_pressed},
        {"panel_active_click", &store_selection::panel_active_click},
        {"button_active_click", &store_selection::button_active_click},
        {"Hide_Banner", &store_selection::Hide_Banner},
        {"get_count_of_items", &store_selection::get_count_of_items},
    };
    return table;
}

}  // namespace game
