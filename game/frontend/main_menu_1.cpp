/*
 * Moves the player between menu panels and on into a level, with each button handler hiding one
 * panel and showing the next. The usual path is play_btn_presssed, MapSelected, then
 * LevelButtonPressed, which hands over to the loading panel. Choices that must outlast the menu go
 * to preferences or to statics of GameManager and GameManager1, and awake reads them back to
 * decide which panel opens first. Buttons reach the handlers by name through the operations table.
 */
#include "game/frontend/main_menu_1.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/armory/store_selection.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/INTERSTITIALTYPE.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/NativeShare.hpp"
#include "game/level/GameManager.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "game/services/links.hpp"

namespace game {

int main_menu_1::mission_no = 0;

namespace {
// The static outlives any one menu object, so a reset is registered to put it back to 0.
// HelloWorld of the level-selection screen reads it to pick the mission.
const engine::StaticReset reset_main_menu_1{[] { main_menu_1::mission_no = 0; }};
}  // namespace

// Missing preferences get their defaults here before they are needed. Then the menu opens in one
// of two ways: on the level page of the last map, or on the main panel.
void main_menu_1::awake() {
    auto& prefs = engine::prefs();
    // A failed search leaves an already assigned ads_obj as it is.
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    isMusicMute = GameManager1::is_yes(prefs.get_string(keys::Music, "no"));
    isSoundMute = GameManager1::is_yes(prefs.get_string(keys::Sound, "no"));
    // The default is written before the read below, so a first run starts with one open level and
    // the field agrees with the preference.
    if (!prefs.has(keys::levels_unlocked)) prefs.set_int(keys::levels_unlocked, 1);
    levels_unlocked = prefs.get_int(keys::levels_unlocked);
    if (!prefs.has(keys::MainTut)) show(Maintut, true);
    // The flag works once: it is cleared at once, so the next menu start goes to the main panel
    // again. MapSelected is called with the map it stored earlier, which brings back that map's
    // page and also sends its Click.
    if (GameManager1::make_weapon_selection) {
        GameManager1::make_weapon_selection = false;
        show(main_menu_panel, false);
        show(MapSelection, false);
        show(level_selection_panel, true);
        MapSelected(GameManager::MapSelected);
    } else {
        if (!prefs.has(keys::language_selected)) prefs.set_int(keys::language_selected, 1);
        show(languages_panel, false);
        show(main_menu_panel, true);
    }
    auto& app = engine::app();
    app.set_never_sleep(true);
    app.set_orientation(engine::ScreenOrientation::auto_rotation);
    app.set_target_frame_rate(60);
    refresh_show_values();
}

// The three tutorial overlays, here and in awake and MapSelected, are shown as long as the MainTut
// key is absent; LevelButtonPressed writes it.
void main_menu_1::play_btn_presssed() {
    if (!engine::prefs().has(keys::MainTut)) show(Missiontut, true);
    show(main_menu_panel, false);
    show(MapSelection, true);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::MapSelected(int i) {
    if (!engine::prefs().has(keys::MainTut)) show(Leveltut, true);
    // Kept in a static so that awake can reopen this map after a scene change.
    GameManager::MapSelected = i;
    show(MapSelection, false);
    // All pages are hidden before one is shown, so two maps never stay up together. An index
    // outside LevelPanels shows no page, yet the surrounding panel still opens.
    for (auto& page : LevelPanels) show(page, false);
    if (i >= 0 && i < static_cast<int>(LevelPanels.size())) show(LevelPanels[static_cast<std::size_t>(i)], true);
    show(level_selection_panel, true);
    engine::send_to_main_camera(msg::Click);
}

// The tutorial counts as done on the first press of a level button, even when the handler is null
// and no level starts. The level number comes from MyLevel, which the level-selection code fills
// in for open buttons.
void main_menu_1::LevelButtonPressed(LevelUnlockedHandler* PrButton) {
    auto& prefs = engine::prefs();
    if (!prefs.has(keys::MainTut)) prefs.set_int(keys::MainTut, 1);
    if (!PrButton) {
        engine::log().error("LevelButtonPressed: the pressed button has no level handler");
        return;
    }
    level_btn_pressed(PrButton->MyLevel);
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    level_no = level_no_pressed;
    // The level scene replaces this menu, so the number is also put in a static that survives the
    // change.
    GameManager::level_no = level_no_pressed;
    show(level_selection_panel, false);
    // Showing the panel comes before the message so that loading_text::on_enable can clear
    // `loaded` before the load loop tests it.
    show(loading_panel, true);
    if (loading_panel) engine::send_message(*loading_panel, msg::start_loading, std::string(names::level_scene));
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::LockButtonPressed() { engine::send_to_main_camera(msg::LockButton); }

void main_menu_1::back_of_level_selection_pressed() {
    show(level_selection_panel, false);
    show(MapSelection, true);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::back_of_Map_selection_pressed() {
    show(MapSelection, false);
    show(level_selection_panel, false);
    show(main_menu_panel, true);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::setting_btn_pressed() {
    show(main_menu_panel, false);
    show(setting_menu_panel, true);
    show_ad_with_date_checker(static_cast<int>(INTERSTITIALTYPE::SettingsInterstitial));
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::back_of_setting_pressed() {
    show(setting_menu_panel, false);
    show(main_menu_panel, true);
    engine::send_to_main_camera(msg::Click);
}

// The new state goes to three places: the field for the next toggle, the preference as "yes" or
// "no" for the next awake, and GameManager1 for the running game. The button is told last, once
// all three agree.
void main_menu_1::music_clicked(engine::GameObject* button_clicked) {
    engine::send_to_main_camera(msg::Click);
    isMusicMute = !isMusicMute;
    engine::prefs().set_string(keys::Music, isMusicMute ? "yes" : "no");
    GameManager1::isMusicMute = isMusicMute;
    if (button_clicked) button_clicked->send_message(msg::sprite_swap);
}

void main_menu_1::sound_clicked(engine::GameObject* sound_btnClicked) {
    // The click before unmuting is silent; the one after is heard.
    if (isSoundMute) engine::send_to_main_camera(msg::Click);
    isSoundMute = !isSoundMute;
    engine::prefs().set_string(keys::Sound, isSoundMute ? "yes" : "no");
    GameManager1::isSoundMute = isSoundMute;
    if (sound_btnClicked) sound_btnClicked->send_message(msg::sprite_swap2);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::language_change() {
    show(languages_panel, true);
    show(main_menu_panel, false);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::language_selection_panel(int lang_id) {
    // Saved before the manager is told, so whoever reads the preference during the change finds
    // the new language.
    engine::prefs().set_int(keys::language_selected, lang_id);
    if (auto* manager = Language_Changer_Manager::Instance()) manager->language_has_been_changed();
    show(languages_panel, false);
    show(main_menu_panel, true);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::language_has_been_changed() {
    show(languages_panel, false);
    show(main_menu_panel, true);
    engine::send_to_main_camera(msg::Click);
}

// Each panel of the list that is active is sent to the tagged store as its previous panel and then
// hidden. With settings in view, for example, the store receives setting_menu_panel. Inactive
// panels are skipped, and if several are active the last one in the list is the last one sent. A
// panel is hidden even when no object has the tag.
void main_menu_1::open_over(engine::GameObject* store, std::string_view store_tag, std::initializer_list<Obj*> panels) {
    (void)store;
    for (Obj* panel : panels) {
        if (!engine::active_self(*panel)) continue;
        if (auto* target = engine::find_with_tag(store_tag)) engine::send_message(*target, msg::set_prev_panel, **panel);
        show(*panel, false);
    }
}

void main_menu_1::store_open(int i) {
    // The tab number is set before the panel is shown, so it is in place when the store appears.
    if (store_panel)
        if (auto* store = store_panel->get<store_selection>()) store->active_panel_no = i;
    show(store_panel, true);
    open_over(store_panel.get(), tags::store,
              {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection, &Weapon_Upgrade_panel,
               &nec_panel});
    engine::send_to_main_camera(msg::Click);
}

// The two stores list each other but not themselves: opening one over the other hides the other,
// while the one just shown stays up.
void main_menu_1::nec_open() {
    show(nec_panel, true);
    open_over(nec_panel.get(), tags::nec,
              {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &Weapon_Selection, &Weapon_Upgrade_panel,
               &store_panel});
    engine::send_to_main_camera(msg::Click);
}

// The reward may have been opened from nec_panel, so that is closed too, and the shown values are
// refreshed because the main panel is back in view.
void main_menu_1::close_reward_panel() {
    show(reward_panel, false);
    if (engine::active_self(nec_panel)) show(nec_panel, false);
    show(main_menu_panel, true);
    refresh_show_values();
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::more_game_pressed() {
    engine::app().open_url(links::more_games_link);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::open_more_games1() {
    engine::app().open_url(links::more_games_link1);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::rate_us_btn_pressed() {
    engine::app().open_url(links::rate_us_link);
    // Records that the button was pressed, not that a rating was given.
    engine::prefs().set_int(keys::rate_us_pressed, 1);
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::privacy_btn() {
    engine::send_to_main_camera(msg::Click);
    engine::app().open_url(links::privacy_link);
}

void main_menu_1::share_game() {
    engine::send_to_main_camera(msg::Click);
    if (share) share->share_game();
}

// Does not quit: it requests the exit interstitial and moves to the rating panel. Quitting is left
// to yes_or_no and share_close_main_menu_pressed.
void main_menu_1::exit() {
    engine::send_to_main_camera(msg::Click);
    show_ad_with_date_checker(static_cast<int>(INTERSTITIALTYPE::ExitInterstitial));
    show(main_menu_panel, false);
    show(rate_us_panel, true);
}

void main_menu_1::show_pop_up() { show(rate_us_panel, true); }

// 0 stores the refusal and quits; 1 stores the consent and opens the rating panel. Another value
// only clicks and leaves the prompt open.
void main_menu_1::yes_or_no(int temp) {
    engine::send_to_main_camera(msg::Click);
    if (temp == 0) {
        show(want_to_rate, false);
        engine::prefs().set_int(keys::yes_no_rate_us, 0);
        engine::app().quit();
    } else if (temp == 1) {
        show(want_to_rate, false);
        engine::prefs().set_int(keys::yes_no_rate_us, 1);
        show(rate_us_panel, true);
    }
}

void main_menu_1::share_close_main_menu_pressed() {
    engine::app().quit();
    engine::send_to_main_camera(msg::Click);
}

void main_menu_1::remove_ads() {
    // Looks again in case the object was not there yet during awake; if it is still not found, no
    // purchase is requested.
    if (!ads_obj)
        if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    if (ads_obj) engine::send_message(*ads_obj, msg::buy_remove_ads);
}

void main_menu_1::fb_btn() {}

// Differs from the next method only in the last argument, which turns the date check on. The int
// is cast without a range check, so callers must pass a value of INTERSTITIALTYPE.
void main_menu_1::show_ad_with_date_checker(int Pr_InitType) {
    request_interstitial(ads_obj.get(), static_cast<INTERSTITIALTYPE>(Pr_InitType), true);
}

void main_menu_1::show_ad_without_date_checker(int Pr_InitType) {
    request_interstitial(ads_obj.get(), static_cast<INTERSTITIALTYPE>(Pr_InitType), false);
}

// The strings are the names that buttons and messages use, so a renamed method must keep its
// string or its callers must change with it. The table is built once, on the first call.
const engine::OpTable& main_menu_1::operations() const {
    static const engine::OpTable table{
        {"play_btn_presssed", &main_menu_1::play_btn_presssed},
        {"MapSelected", &main_menu_1::MapSelected},
        {"LevelButtonPressed", &main_menu_1::LevelButtonPressed},
        {"level_btn_pressed", &main_menu_1::level_btn_pressed},
        {"LockButtonPressed", &main_menu_1::LockButtonPressed},
        {"back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed},
        {"back_of_Map_selection_pressed", &main_menu_1::back_of_Map_selection_pressed},
        {"setting_btn_pressed", &main_menu_1::setting_btn_pressed},
        {"back_of_setting_pressed", &main_menu_1::back_of_setting_pressed},
        {"music_clicked", &main_menu_1::music_clicked},
        {"sound_clicked", &main_menu_1::sound_clicked},
        {"language_change", &main_menu_1::language_change},
        {"language_selection_panel", &main_menu_1::language_selection_panel},
        {"language_has_been_changed", &main_menu_1::language_has_been_changed},
        {"store_open", &main_menu_1::store_open},
        {"nec_open", &main_menu_1::nec_open},
        {"close_reward_panel", &main_menu_1::close_reward_panel},
        {"more_game_pressed", &main_menu_1::more_game_pressed},
        {"open_more_games1", &main_menu_1::open_more_games1},
        {"rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed},
        {"privacy_btn", &main_menu_1::privacy_btn},
        {"share_game", &main_menu_1::share_game},
        {"exit", &main_menu_1::exit},
        {"show_pop_up", &main_menu_1::show_pop_up},
        {"yes_or_no", &main_menu_1::yes_or_no},
        {"share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed},
        {"remove_ads", &main_menu_1::remove_ads},
        {"fb_btn", &main_menu_1::fb_btn},
        {"show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker},
        {"show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker},
    };
    return table;
}

}  // namespace game
