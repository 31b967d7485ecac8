/*
 * Runs the screen of a level: its buttons, pause, counters, clock and results. in_play() combines
 * the starter's flag, `Mode` and the end flags to decide whether the in-level controls respond.
 * `Mode` is 0 while playing and 1 while paused. game_is_ended() accepts the first result and
 * starts calculate_scores(), which waits, adds up the coins and opens the success or failure
 * panel. Coins, the auto-shoot choice and the rating answers are kept in the preferences, while
 * `Active` and the crosshair's flag are working copies that a pause may change.
 */
#include "game/hud/InGameGUI.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/level_progress.hpp"
#include "game/hud/RadarHandler.hpp"
#include "game/hud/rate_us_check.hpp"
#include "game/hud/show_values.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/MakeCrossHairRed.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/services/links.hpp"
#include "sdk/share_sheet.hpp"

namespace game {

int InGameGUI::rate_us_iterator = 1;
bool InGameGUI::agent_arrive_or_not = false;
bool InGameGUI::IsGiftShown = false;

namespace {
// These values belong to the class and outlive any one component, so they need a reset of their
// own. It must repeat the initial values given above, and a new static member needs a line here
// too.
const engine::StaticReset reset_InGameGUI{[] {
    InGameGUI::rate_us_iterator = 1;
    InGameGUI::agent_arrive_or_not = false;
    InGameGUI::IsGiftShown = false;
}};

void set_text(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}


void refresh_all_value_displays() {
    for (show_values* v : engine::runtime().find_all_of_type<show_values>()) v->show();
}

void share_the_game() {
    sdk::ShareSheet::instance().share({"Waveshooter", "Hold the line against wave after wave of soldiers in Waveshooter: ",
                                       links::rate_us_link});
}
}  // namespace

// --- creation and start ---

void InGameGUI::awake() {
    auto& prefs = engine::prefs();
    // With no stored choice, auto-shoot starts switched on, and the choice is written at once so
    // that later reads find it.
    if (!prefs.has(keys::AutoShoot)) {
        set_auto_shoot_allowed(true);
        prefs.set_int(keys::AutoShoot, 1);
    } else {
        set_auto_shoot_allowed(prefs.get_int(keys::AutoShoot) != 0);
    }
    // Without a crosshair script set_auto_shoot_allowed() had nothing to write to, so the
    // preference is read directly.
    Active = AutoSHootScript ? AutoSHootScript->IsAutoShootAllowed : prefs.get_int(keys::AutoShoot) != 0;
    show_auto_shoot_sprite();
    Mode = 0;
    player_health = 100;
    engine::app().set_never_sleep(true);
    engine::app().set_orientation(engine::ScreenOrientation::auto_rotation);
    if (engine::GameObject* hud = engine::find_with_tag(tags::HudCanvas))
        if (auto* holder = hud->get<RadarHandler>()) {
            Radar = holder->Radar;
            if (Radar) Radar->set_active(true);
        }
}

void InGameGUI::start() {
    // This copy is used for the new-level bonus and for recording the win; next_button_pressed()
    // raises it and the static number together.
    level_no = GameManager::level_no;
    if (engine::GameObject* o = engine::find_with_tag(tags::store_item_controller))
        store_controller = o->get<store_item_controller>();
    auto& prefs = engine::prefs();
    last_saved_missile_count = prefs.get_int(keys::saved_missiles, 0);
    manager_script = game_object().get<GameManager>();
    // Stays false until permit_to_fire() has been called and its delay has passed.
    can_fire = false;
    if (engine::GameObject* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    if (!prefs.has(keys::video_watched)) prefs.set_int(keys::video_watched, 0);
    // Zero damage fills the bar and writes 100, so the display does not wait for the first hit.
    health_changes(0);
    engine::app().set_orientation(engine::ScreenOrientation::auto_rotation);
    // A static value, so one left from an earlier level would otherwise still hold here.
    agent_arrive_or_not = false;
}

// --- auto-shoot ---

void InGameGUI::set_auto_shoot_allowed(bool allowed) {
    if (MakeCrossHairRed* c = AutoSHootScript.get()) c->IsAutoShootAllowed = allowed;
}

// Changes the picture only. The crosshair's flag and the preference are set separately, so callers
// update `Active` first and then call this.
void InGameGUI::show_auto_shoot_sprite() {
    if (engine::Image* img = AutoShootImage.get()) img->sprite = Active ? OnAutoShootSprite : OffAutoShootSprite;
}

void InGameGUI::AutoShootButtonPressed() {
    if (!in_play()) return;
    // Here the choice is also stored, unlike in paused_btn_pressed(), which switches the
    // crosshair's flag off for the time being only.
    if (Active) {
        set_auto_shoot_allowed(false);
        engine::prefs().set_int(keys::AutoShoot, 0);
    } else {
        engine::prefs().set_int(keys::AutoShoot, 1);
        set_auto_shoot_allowed(true);
    }
    Active = !Active;
    show_auto_shoot_sprite();
    engine::send_to_main_camera(msg::Click);
}

// --- pause and resume ---

// The level is in play from START to its end; before and after, the in-level controls (pause,
// air strike, medic kit, auto-shoot, more coins) do nothing.
bool InGameGUI::in_play() const {
    // A missing starter counts as a level not yet started.
    if (!StarterScript || !StarterScript->once_called) return false;
    if (is_game_ended || Mode == 2) return false;
    // Either end flag is enough, this object's or the manager's; a missing manager does not hold
    // play back.
    return !(manager_script && manager_script->is_game_ended());
}

void InGameGUI::paused_btn_pressed() {
    if (!in_play() || Mode != 0) return;
    // The preference is left alone, so resume_pressed() can read the player's own choice back from
    // it.
    set_auto_shoot_allowed(false);
    Active = !Active;
    show_auto_shoot_sprite();
    show_ad_without_date_checker(INTERSTITIALTYPE::PauseInterstitial);
    show(GamePlayCanvas, false);
    show(GamePLayUiCanvas, false);
    if (WaveSystem) WaveSystem->StopAllEnemies();
    show(ingame_penel, false);
    show(pause_panel, true);
    engine::time().set_time_scale(0);
    // Mode 1 refuses a second pause and is what resume_pressed() asks for. in_play() stays true
    // while paused, because it rules out only Mode 2.
    Mode = 1;
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::resume_pressed() {
    // The second test keeps a late press from starting the enemies again once the level has ended.
    if (Mode != 1 || !in_play()) return;
    engine::time().set_time_scale(1);
    Mode = 0;
    show(pause_panel, false);
    if (WaveSystem) WaveSystem->StartAllEnemies();
    show(GamePlayCanvas, true);
    show(GamePLayUiCanvas, true);
    // The in-play panel and the auto-shoot switch come back as they were before the pause.
    show(ingame_penel, true);
    // Read from the preference, not from `Active`, which the pause has changed; a missing key
    // counts as on.
    const bool auto_shoot = engine::prefs().get_int(keys::AutoShoot, 1) != 0;
    set_auto_shoot_allowed(auto_shoot);
    Active = auto_shoot;
    show_auto_shoot_sprite();
    engine::send_to_main_camera(msg::Click);
}

// --- leaving the level ---

void InGameGUI::restart_btn_pressed() {
    // A restart from the pause panel arrives with a time scale of 0, so it goes back to 1 before
    // the loading begins.
    engine::time().set_time_scale(1);
    show(loading_obj, true);
    if (loading_obj) engine::send_message(*loading_obj, msg::start_loading_loaded);
    engine::send_to_main_camera(msg::Click);
    engine::prefs().set_int(keys::Playing_first_time, 0);
}

void InGameGUI::home_btn_pressed() {
    engine::time().set_time_scale(1);
    show(loading_obj, true);
    if (loading_obj) engine::send_message(*loading_obj, msg::start_loading, std::string(names::main_menu_scene));
    engine::send_to_main_camera(msg::Click);
    engine::prefs().set_int(keys::Playing_first_time, 0);
}

void InGameGUI::next_button_pressed() {
    engine::time().set_time_scale(1);
    level_no = level_no + 1;
    // The static number keeps the raised level when this component goes away with its scene.
    GameManager::level_no = level_no;
    show(loading_obj, true);
    // The way to the next level leads through the main menu scene, so this flag is set before that
    // loading is asked for.
    GameManager1::make_weapon_selection = true;
    if (loading_obj) engine::send_message(*loading_obj, msg::start_loading, std::string(names::main_menu_scene));
    engine::send_to_main_camera(msg::Click);
}

// Loads the active scene again directly, without the loading object that the restart, home and
// next buttons use.
void InGameGUI::start_play() {
    engine::time().set_time_scale(1);
    const std::string scene = engine::scenes().active_name();
    engine::scenes().load(scene);
}

// --- consumables and stores ---

void InGameGUI::open_store_over(const engine::Ref<engine::GameObject>& panel) {
    // The store is shown and told which panel it replaces before that panel is hidden.
    show(store_panel, true);
    if (store_panel) engine::send_message(*store_panel, msg::set_prev_panel, engine::Value(panel));
    show(panel, false);
}

void InGameGUI::air_strike_pressed() {
    if (!in_play()) return;
    // The count is the one last handed to set_items_gui_values(). It is not lowered here; with
    // none left, the button leads to the store instead.
    if (total_air_strikes > 0) {
        if (store_controller) store_controller->bombard_enemies();
        engine::send_to_main_camera(msg::play_request_air_strike);
    } else {
        open_store_over(ingame_penel);
    }
}

void InGameGUI::medi_kit_pressed() {
    if (!in_play()) return;
    engine::log().write("medic packs: " + std::to_string(total_medic_packs));
    if (total_medic_packs > 0) {
        if (store_controller) store_controller->use_medic_kit();
    } else {
        open_store_over(ingame_penel);
    }
}

// Serves the failure panel, which opens after the level has ended, so it must not ask in_play() as
// the consumable buttons do.
void InGameGUI::buy_button_pressed() {
    show(store_panel, true);
    if (store_panel) engine::send_message(*store_panel, msg::set_prev_panel, engine::Value(level_fail_panel));
    show(level_fail_panel, false);
    engine::send_to_main_camera(msg::play_click_sound);
}

void InGameGUI::coins_add_pressed() {
    if (in_play()) show(not_enough_panel, true);
}

void InGameGUI::close_reward_panel() {
    show(reward_panel, false);
    if (not_enough_panel && not_enough_panel->active_self()) show(not_enough_panel, false);
    show(store_panel, true);
    engine::send_to_main_camera(msg::Click);
    refresh_all_value_displays();
}

// The air-strike and medic totals do more than feed the labels: they decide whether those buttons
// use an item or open the store. The shield total is kept without a label here.
void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {
    total_air_strikes = air_strike_value;
    total_medic_packs = medic_pack_value;
    total_shields = shield_count_value;
    set_text(air_strike_count, std::to_string(total_air_strikes));
    set_text(medi_kit_count, std::to_string(total_medic_packs));
}

void InGameGUI::refresh_values() {
    if (store_controller) store_controller->calculate_variable_values();
}

void InGameGUI::check_for_rockets() {
    auto& prefs = engine::prefs();
    // Can only lower the stored count: 5 stored with 3 remaining becomes 3, while 2 stored with 3
    // remaining stays 2.
    prefs.set_int(keys::saved_missiles, std::min(prefs.get_int(keys::saved_missiles, 0), rocket_remaining));
}

// --- rating, sharing, links ---

void InGameGUI::rate_us_pressed() {
    engine::app().open_url(links::rate_us_link);
    // Once this is 1, check_is_heyzap_avail() no longer opens the rating panel.
    engine::prefs().set_int(keys::rate_us_pressed, 1);
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::yes_or_no(int temp) {
    // The stored answer steers oprn_rate_check() from then on: after 0 it does nothing, after 1 it
    // goes straight to the rating check. Any other number only makes the click.
    if (temp == 0) {
        show(want_to_rate, false);
        engine::prefs().set_int(keys::yes_no_rate_us, 0);
        if (auto* button = engine::runtime().find_of_type<rate_us_check>()) button->Do_Rate_Us_Things();
    } else if (temp == 1) {
        show(want_to_rate, false);
        engine::prefs().set_int(keys::yes_no_rate_us, 1);
        check_is_heyzap_avail();
    }
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::oprn_rate_check() {
    // The default of -1 stands for a question not yet answered, which keeps it apart from a stored
    // 0.
    const int answer = engine::prefs().get_int(keys::yes_no_rate_us, -1);
    if (answer == -1)
        show(want_to_rate, true);
    else if (answer == 1)
        check_is_heyzap_avail();
}

void InGameGUI::check_is_heyzap_avail() {
    const int n = GameManager::level_no;
    const int r = engine::prefs().get_int(keys::rate_us_pressed, 0);
    if (r == 0 && n == 1) {
        show(rate_us_panel, true);
        return;
    }
    // Levels 3, 6, 9 and so on qualify while the rating button has not been pressed. Level 7, for
    // example, falls through, and both the rating and the sharing panel are closed.
    if (r == 0 && n % 3 == 0) {
        rate_us_iterator += 1;
        show(rate_us_panel, true);
        return;
    }
    rate_us_iterator += 1;
    show(rate_us_panel, false);
    show(share_us_panel, false);
}

void InGameGUI::success_effect_completed() {
    // The same threshold as at the end of calculate_scores(); the two must be changed together.
    if (GameManager::level_no > 3) oprn_rate_check();
}

void InGameGUI::share_game() {
    engine::prefs().set_int(keys::share_us_propmt, 1);
    share_the_game();
    // The share reward comes once per level.
    if (!share_bonus_taken) {
        share_bonus_taken = true;
        share_add_coins();
    }
    show(share_us_panel, false);
    show(share_added_coins, true);
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::share_offer_pressed() {
    // The offer panel appears only while this level's bonus is still open. Afterwards, or without
    // such a panel, the button shares at once and adds no coins.
    if (!share_bonus_taken && share_us_panel) {
        show(share_us_panel, true);
        engine::send_to_main_camera(msg::Click);
        return;
    }
    simple_share();
}

void InGameGUI::simple_share() {
    share_the_game();
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::share_close_btn() {
    show(share_us_panel, false);
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::ok_pressed_doubled() {
    show(doubled_panel, false);
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::ok_pressed_share_added_coins() {
    show(share_us_panel, false);
    show(share_added_coins, false);
    engine::send_to_main_camera(msg::Click);
}

void InGameGUI::open_more_games() { engine::app().open_url(links::more_games_link1); }

void InGameGUI::remove_ads() {
    // start() may have found no advert object, so it is looked for once more before the purchase
    // message is sent.
    if (!ads_obj) ads_obj = engine::find_with_tag(tags::ads_obj);
    if (ads_obj) engine::send_message(*ads_obj, msg::buy_remove_ads);
}

void InGameGUI::GiftOkPressed(engine::GameObject* PrObj) {
    if (PrObj) PrObj->set_active(false);
    IsGiftShown = false;
    engine::send_to_main_camera(msg::Click);
}

// --- adverts ---

void InGameGUI::show_ad_without_date_checker(INTERSTITIALTYPE Pr_InitType) {
    // The last argument is all that differs from show_ad_with_date_checker(). Without an advert
    // object, neither asks for anything.
    if (ads_obj) request_interstitial(ads_obj.get(), Pr_InitType, false);
}

void InGameGUI::show_ad_with_date_checker(INTERSTITIALTYPE Pr_InitType) {
    if (ads_obj) request_interstitial(ads_obj.get(), Pr_InitType, true);
}

// --- health, counters, timer ---

void InGameGUI::health_changes(int overall_damage) {
    // Takes the total damage so far, not the latest hit. Damage of -30 means 130 points, split
    // into health 100 and shield 30; damage of 120 gives -20, shown as 0. The shield is cleared
    // first, so it drops to 0 once the points are back at 100 or below.
    player_health = 100 - overall_damage;
    if (engine::Image* img = health_image.get()) img->set_fill_amount(float(100 - overall_damage) / 100.0f);
    shield_value = 0;
    if (player_health > 100) {
        shield_value = player_health - 100;
        player_health = 100;
    } else if (player_health < 0) {
        player_health = 0;
    }
    set_text(health_value_count, std::to_string(player_health));
}

void InGameGUI::show_health_percent(float percent) {
    // The health is rounded, not the damage: 82.5 hit points in a hundred show 83.
    const float p = std::isfinite(percent) ? std::clamp(percent, -1000.0f, 1000.0f) : 0.0f;
    // 82.5 rounds to 83, so damage 17 is passed and 83 is shown; rounding the damage of 17.5 would
    // give 18 and show 82. The clamp keeps the number well inside int, and NaN or infinity counts
    // as no health.
    health_changes(100 - static_cast<int>(std::lround(p)));
}

void InGameGUI::update_soldier_killed() {
    set_text(enemies_killed_count, std::to_string(GameManager::soldier_killed));
    set_text(head_shot_count_text, std::to_string(GameManager::head_shot_count));
    if (enemies_killed_count) set_text(game_end_enimies_killed_count, enemies_killed_count->text);
}

std::string InGameGUI::format_time(float seconds) {
    // Whole seconds left, rounded up, so the clock never reads "xx:60" and shows "00:00" only
    // once the time is up. A thousandth of a second of slack keeps the sum of frame times that
    // lowers the clock from showing the second before a whole second as the one above it.
    long long whole = 0;
    // 59.2 becomes 60 and reads "01:00"; 12.0004 stays 12. A remainder of 0.0005 would round to 0
    // after the slack, so the lower bound of 1 keeps "00:01" until the time is really up. The cap
    // of 1e9 keeps the conversion to an integer in range.
    if (seconds > 0) whole = std::max(1LL, static_cast<long long>(std::ceil(std::min(double(seconds), 1e9) - 1e-3)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
    return buf;
}

void InGameGUI::update_time_gui() {
    set_text(time_remain_text, format_time(time_remain));
    // This runs on each call with no time left, so the manager can be told of the loss more than
    // once.
    if (time_remain <= 0 && manager_script) manager_script->game_lost_called();
    // From ten seconds down the clock turns red, and this method does not change it back if time
    // is added.
    if (time_remain <= 10)
        if (engine::Text* t = time_remain_text.get()) t->color = {1, 0, 0, 1};
}

void InGameGUI::offui() {
    show(GamePlayCanvas, false);
    show(GamePLayUiCanvas, false);
}

// --- permit to fire ---

void InGameGUI::permit_to_fire() { start_routine(permit_to_fire_routine()); }

engine::Routine InGameGUI::permit_to_fire_routine() {
    // Overlapping calls do no harm, since each one only sets the same flag to true.
    co_await engine::wait_seconds(0.3);
    can_fire = true;
}

// --- level end and results ---

void InGameGUI::game_is_ended(bool status) {
    engine::prefs().set_int(keys::Playing_first_time, 0);
    // The first result stands. A second call, such as a loss reported just after a win, must not
    // start the scoring again, or the coins would be paid twice.
    if (is_game_ended) return;
    // Set before the waits below, so in_play() already refuses the in-level buttons while the
    // results are still to come.
    is_game_ended = true;
    game_status = status;
    engine::log().write(std::string("level ended: ") + (status ? "won" : "lost"));
    start_routine(calculate_scores());
    invoke("make_game_end_mode", 1);
}

engine::Routine InGameGUI::calculate_scores() {
    // Real seconds pass whatever the time scale is, so the results still arrive if the game's time
    // stands still.
    co_await engine::wait_real_seconds(1);
    auto& prefs = engine::prefs();

    // Both flags are set on a loss as well as on a win.
    prefs.set_int(keys::TutFirstLevel, 1);
    prefs.set_int(keys::TutSecondLevel, 1);
    // As in a pause, the stored choice is not touched, so the next level's awake() finds it again.
    set_auto_shoot_allowed(false);
    Active = !Active;
    show_auto_shoot_sprite();
    show(Weapons, false);
    if (StarterScript) show(StarterScript->FpsPlayer, false);
    show(GamePlayCanvas, false);
    show(GamePLayUiCanvas, false);
    show_ad_without_date_checker(game_status ? INTERSTITIALTYPE::LevelSuccessInterstitial
                                             : INTERSTITIALTYPE::LevelFailInterstitial);
    soldier_killed = GameManager::soldier_killed;
    head_shot_count = GameManager::head_shot_count;
    infantry_units_killed = GameManager::humvee_destroyed;
    heli_destroyed = GameManager::heli_destroyed;
    // The upper bound is left out, as the clip index below also relies on, so a soldier is worth
    // 20 to 24 coins. One draw serves for all soldiers of the level.
    const int r = engine::random().range(20, 25);
    // With 2 ground units, r = 22, 10 soldiers, 1 helicopter and 4 head shots this is 10 + 220 +
    // 10 + 20 = 260. A new-level bonus at level 3 would add 5 * 3 + 20 = 35.
    total_coins = 5 * infantry_units_killed + r * soldier_killed + 10 * heli_destroyed + 5 * head_shot_count;
    // The new-level bonus comes once per level of each map: for the map's newest level only.
    if (level_progress::is_new_level(GameManager::MapSelected, level_no)) total_coins += 5 * level_no + 20;

    // A lost level ends here: its coins were added up but do not reach the stored balance, and no
    // progress is recorded.
    if (!game_status) {
        show(ingame_penel, false);
        show(pause_panel, false);
        show(scrath_panel, false);
        show(level_fail_panel, true);
        co_return;
    }
    prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + total_coins);
    // Comes after the bonus question above, which has to see the map's progress as it was before
    // this win.
    level_progress::level_won(GameManager::MapSelected, level_no);
    // A scene without good-job clips plays none.
    if (!GoodJobVocals.empty())
        if (auto* source = game_object().get<engine::AudioSource>()) {
            const auto& clip = GoodJobVocals[std::size_t(engine::random().range(0, int(GoodJobVocals.size())))];
            if (clip) source->play_one_shot(clip, 1);
        }
    co_await engine::wait_real_seconds(1.5);

    const int n = GameManager::level_no;
    // The gift flag is cleared when the level's weapon key is already stored, the level lies
    // outside the panel list or its slot is empty; otherwise it keeps its value. The range tests
    // must stand before the indexing, which they guard.
    if (prefs.has(std::to_string(n) + "weapon") || n < 0 || n >= int(GiftWeaponPanel.size()) ||
        !GiftWeaponPanel[std::size_t(n)])
        IsGiftShown = false;
    const int running = prefs.get_int(keys::RunningLevel, 1) + 1;
    prefs.set_int(keys::RunningLevel, running);
    // The count starts from 1, so the fifth win makes it 6 and brings the first raise, and the
    // next comes at 12. Each adds a tenth of the current armour: 100 becomes 110, then 121.
    if (running % 6 == 0) {
        const float a = prefs.get_float(keys::PlayerArmour, 100);
        prefs.set_float(keys::PlayerArmour, a + a * 0.1f);
    }
    show(ingame_penel, false);
    show(pause_panel, false);
    show(scrath_panel, false);
    show(level_success_panel, true);
    set_text(game_end_total_coins, std::to_string(total_coins));
    engine::log().write(std::to_string(GameManager::soldier_killed));
    set_text(game_end_enimies_killed_count, std::to_string(GameManager::soldier_killed));
    if (GameManager::level_no > 3) oprn_rate_check();
}

// The level's coins were already paid once by calculate_scores(), so paying the same sum again
// doubles them: 260 paid earlier and 260 now, shown as 520. The balance must be raised before
// total_coins is doubled, or too much would be paid.
void InGameGUI::reward_video_add_coins() {
    auto& prefs = engine::prefs();
    prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + total_coins);
    show(doubled_panel, true);
    total_coins = 2 * total_coins;
    set_text(double_coins_text, std::to_string(total_coins));
    set_text(game_end_total_coins, std::to_string(total_coins));
}

void InGameGUI::share_add_coins() {
    auto& prefs = engine::prefs();
    // The 100 coins go to the balance and to the level's total alike, so a doubling after the
    // share counts them too: a total of 260 becomes 360, and 360 more is paid.
    prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + 100);
    total_coins += 100;
    set_text(game_end_total_coins, std::to_string(total_coins));
    engine::send_to_main_camera(msg::Click);
}

const engine::OpTable& InGameGUI::operations() const {
    // The names are plain strings used from outside the class, so renaming a method must not
    // change its entry. game_is_ended() also spells out "make_game_end_mode" for its delayed call.
    static const engine::OpTable table{
        {"paused_btn_pressed", &InGameGUI::paused_btn_pressed},
        {"resume_pressed", &InGameGUI::resume_pressed},
        {"restart_btn_pressed", &InGameGUI::restart_btn_pressed},
        {"home_btn_pressed", &InGameGUI::home_btn_pressed},
        {"next_button_pressed", &InGameGUI::next_button_pressed},
        {"AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed},
        {"air_strike_pressed", &InGameGUI::air_strike_pressed},
        {"medi_kit_pressed", &InGameGUI::medi_kit_pressed},
        {"buy_button_pressed", &InGameGUI::buy_button_pressed},
        {"coins_add_pressed", &InGameGUI::coins_add_pressed},
        {"close_reward_panel", &InGameGUI::close_reward_panel},
        {"rate_us_pressed", &InGameGUI::rate_us_pressed},
        {"yes_or_no", &InGameGUI::yes_or_no},
        {"share_game", &InGameGUI::share_game},
        {"simple_share", &InGameGUI::simple_share},
        {"share_offer_pressed", &InGameGUI::share_offer_pressed},
        {"share_close_btn", &InGameGUI::share_close_btn},
        {"ok_pressed_doubled", &InGameGUI::ok_pressed_doubled},
        {"ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins},
        {"open_more_games", &InGameGUI::open_more_games},
        {"remove_ads", &InGameGUI::remove_ads},
        {"GiftOkPressed", &InGameGUI::GiftOkPressed},
        {"open_fb_link", &InGameGUI::open_fb_link},
        {"bullet_fired", &InGameGUI::bullet_fired},
        {"game_is_ended", &InGameGUI::game_is_ended},
        {"offui", &InGameGUI::offui},
        {"health_changes", &InGameGUI::health_changes},
        {"update_soldier_killed", &InGameGUI::update_soldier_killed},
        {"update_time_gui", &InGameGUI::update_time_gui},
        {"refresh_values", &InGameGUI::refresh_values},
        {"check_for_rockets", &InGameGUI::check_for_rockets},
        {"start_play", &InGameGUI::start_play},
        {"permit_to_fire", &InGameGUI::permit_to_fire},
        {"success_effect_completed", &InGameGUI::success_effect_completed},
        {"make_game_end_mode", &InGameGUI::make_game_end_mode},
        {"show_ad_without_date_checker", &InGameGUI::show_ad_without_date_checker},
        {"show_ad_with_date_checker", &InGameGUI::show_ad_with_date_checker},
        {"oprn_rate_check", &InGameGUI::oprn_rate_check},
        {"check_is_heyzap_avail", &InGameGUI::check_is_heyzap_avail},
        {"calculate_scores", &InGameGUI::calculate_scores},
        {"reward_video_add_coins", &InGameGUI::reward_video_add_coins},
        {"share_add_coins", &InGameGUI::share_add_coins},
    };
    return table;
}

}  // namespace game
