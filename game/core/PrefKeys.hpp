#pragma once
// Every key of the preference store, in one place. Keys are case-sensitive; built keys join
// fixed texts with a decimal number (gun n, map m, level L).
//
// known_keys() lists each key with its type, the value a reader gets when it is missing, and
// the first-run default (written by the start-up scene or by the first screen that needs it).

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace game::keys {

// Economy and consumables
inline constexpr std::string_view total_coins = "total_coins";
inline constexpr std::string_view air_strike_count = "air_strike_count";
inline constexpr std::string_view medic_pack_count = "medic_pack_count";
inline constexpr std::string_view shield_count = "shield_count";
inline constexpr std::string_view grenade_count = "grenade_count";
inline constexpr std::string_view armour_selected = "armour_selected";
inline constexpr std::string_view armour_equipped = "armour_equipped";
inline constexpr std::string_view saved_missiles = "saved_missiles";
// Progress and tutorials
inline constexpr std::string_view levels_unlocked = "levels_unlocked";
inline constexpr std::string_view RunningLevel = "RunningLevel";
inline constexpr std::string_view PlayerArmour = "PlayerArmour";
inline constexpr std::string_view TutFirstLevel = "TutFirstLevel";
inline constexpr std::string_view TutSecondLevel = "TutSecondLevel";
inline constexpr std::string_view MainTut = "MainTut";
inline constexpr std::string_view stars_value1 = "stars_value1";
inline constexpr std::string_view stars_value2 = "stars_value2";
inline constexpr std::string_view stars_value3 = "stars_value3";
inline constexpr std::string_view tutorial = "tutorial";
inline constexpr std::string_view tut = "tut";
inline constexpr std::string_view Playing_first_time = "Playing_first_time";
// Guns and upgrades
inline constexpr std::string_view weapon_sel_1 = "weapon_sel_1";
inline constexpr std::string_view weapons_unlocked_1 = "weapons_unlocked_1";
// Settings
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view music_value = "music_value";
inline constexpr std::string_view sound_value = "sound_value";
inline constexpr std::string_view sen_value = "sen_value";
inline constexpr std::string_view PlayerSen = "PlayerSen";
inline constexpr std::string_view language_selected = "language_selected";
inline constexpr std::string_view AutoShoot = "AutoShoot";
// Desktop play: the on-screen controls (0 auto, 1 on, 2 off), the look, the scope, the video
// settings and the window's place; the key map keeps one key per action ("key_" + action)
inline constexpr std::string_view onscreen_controls = "onscreen_controls";
inline constexpr std::string_view invert_mouse_y = "invert_mouse_y";
inline constexpr std::string_view scope_hold = "scope_hold";
inline constexpr std::string_view field_of_view = "field_of_view";
inline constexpr std::string_view show_frame_rate = "show_frame_rate";
inline constexpr std::string_view fullscreen = "fullscreen";
inline constexpr std::string_view window_width = "window_width";
inline constexpr std::string_view window_height = "window_height";
inline constexpr std::string_view vsync = "vsync";
inline constexpr std::string_view frame_cap = "frame_cap";
inline constexpr std::string_view window_x = "window_x";
inline constexpr std::string_view window_y = "window_y";
inline constexpr std::string_view window_placed_width = "window_placed_width";
inline constexpr std::string_view window_placed_height = "window_placed_height";
// Consent, adverts, rating, services
inline constexpr std::string_view PlayerConsent = "PlayerConsent";
inline constexpr std::string_view consent = "consent";
inline constexpr std::string_view RemoveAds = "RemoveAds";
inline constexpr std::string_view ads_removed = "ads_removed";
inline constexpr std::string_view CounterForLevelStart = "CounterForLevelStart";
inline constexpr std::string_view UnityAds = "UnityAds";
inline constexpr std::string_view IronsourceAds = "IronsourceAds";
inline constexpr std::string_view ServerAds = "ServerAds";
inline constexpr std::string_view Admob_ad_count = "Admob_ad_count";
inline constexpr std::string_view Unity_ad_count = "Unity_ad_count";
inline constexpr std::string_view Home_ad_count = "Home_ad_count";
inline constexpr std::string_view Reward_ad_count = "Reward_ad_count";
inline constexpr std::string_view video_watched = "video_watched";
inline constexpr std::string_view rate_us_pressed = "rate_us_pressed";
inline constexpr std::string_view yes_no_rate_us = "yes_no_rate_us";
inline constexpr std::string_view share_us_propmt = "share_us_propmt";
inline constexpr std::string_view level_start_count = "level_start_count";
inline constexpr std::string_view which_country = "which_country";
inline constexpr std::string_view dev_rel = "dev_rel";
inline constexpr std::string_view fake_loading_time_factor = "fake_loading_time_factor";
inline constexpr std::string_view level_end_total_fps = "level_end_total_fps";
inline constexpr std::string_view my_custom_level_fail_tut_purchase = "my_custom_level_fail_tut_purchase";
// Kept by the first-person framework in the same store
inline constexpr std::string_view PlayerLives = "PlayerLives";
inline constexpr std::string_view MyWeapon = "MyWeapon";

// Built keys.
std::string levels_unlocked_map(int m);        // "levels_unlocked" + m
std::string weapons_unlocked(int n);           // "weapons_unlocked_" + n
std::string weapon_clipsize(int n);            // "weapon_" + n + "_clipsize"
std::string weapon_damage(int n);              // "weapon_" + n + "_damage"
std::string weapon_zoom(int n);                // "weapon_" + n + "_zoom"
std::string gift_weapon(int n);                // n + "weapon" (marker)
std::string level_fail_count(int level);       // "level_no_" + L + "_fail_count"
std::string key_binding(std::string_view action);  // "key_" + action: "KEY,KEY" by key name

enum class KeyType { integer, real, text, marker };
using KeyValue = std::variant<std::monostate, int, float, std::string_view>;

struct KeySpec {
    std::string_view key;
    KeyType type;
    KeyValue when_missing;  // what a reader gets for a missing key (monostate: 0, 0.0 or "")
    KeyValue first_run;     // first-run default (monostate: none is written)
};

// The fixed keys (built keys are listed with their first instance, e.g. "levels_unlocked0").
std::span<const KeySpec> known_keys();
const KeySpec* find_key(std::string_view key);

// The 61 "0" characters of a fresh star string.
inline constexpr std::string_view fresh_stars = "0000000000000000000000000000000000000000000000000000000000000";
static_assert(fresh_stars.size() == 61);

}  // namespace game::keys
