#include "game/core/PrefKeys.hpp"


namespace game::keys {

std::string levels_unlocked_map(int m) { return "levels_unlocked" + std::to_string(m); }
std::string weapons_unlocked(int n) { return "weapons_unlocked_" + std::to_string(n); }
std::string weapon_clipsize(int n) { return "weapon_" + std::to_string(n) + "_clipsize"; }
std::string weapon_damage(int n) { return "weapon_" + std::to_string(n) + "_damage"; }
std::string weapon_zoom(int n) { return "weapon_" + std::to_string(n) + "_zoom"; }
std::string gift_weapon(int n) { return std::to_string(n) + "weapon"; }
std::string level_fail_count(int level) { return "level_no_" + std::to_string(level) + "_fail_count"; }
std::string key_binding(std::string_view action) { return "key_" + std::string(action); }

namespace {
using T = KeyType;
constexpr KeyValue none{};

// Key, type, read when missing, first-run default. The start-up scene writes the defaults of
// its own keys (see preloadingscene); the others are written by the screen named beside them.
const KeySpec table[] = {
    {total_coins, T::integer, none, 10},  // 999999 or 20 in testing mode
    {air_strike_count, T::integer, none, 2},
    {medic_pack_count, T::integer, none, 3},
    {shield_count, T::integer, none, 0},  // written by the consumables controller
    {grenade_count, T::integer, none, 2},
    {armour_selected, T::integer, none, none},
    {armour_equipped, T::integer, none, none},
    {saved_missiles, T::integer, 0, none},
    {levels_unlocked, T::integer, none, 1},  // written by the main menu
    {"levels_unlocked0", T::integer, none, 1},  // and 1..3, by the level selection
    {"levels_unlocked1", T::integer, none, 1},
    {"levels_unlocked2", T::integer, none, 1},
    {"levels_unlocked3", T::integer, none, 1},
    {RunningLevel, T::integer, 1, none},
    {PlayerArmour, T::real, 100.0f, none},
    {TutFirstLevel, T::marker, none, none},
    {TutSecondLevel, T::marker, none, none},
    {MainTut, T::marker, none, none},
    {stars_value1, T::text, none, fresh_stars},
    {stars_value2, T::text, none, fresh_stars},
    {stars_value3, T::text, none, fresh_stars},
    {tutorial, T::integer, none, 0},
    {tut, T::integer, none, 0},
    {Playing_first_time, T::integer, none, none},
    {weapon_sel_1, T::integer, none, 1},  // written by game_data when first read
    {weapons_unlocked_1, T::integer, none, 1},  // rewritten on every launch
    {"weapon_1_clipsize", T::integer, none, none},  // per gun, by the upgrade bars
    {"weapon_1_damage", T::integer, none, none},
    {"weapon_1_zoom", T::integer, none, none},
    {"1weapon", T::marker, none, none},  // gift gun n received
    {Music, T::text, "no", none},
    {Sound, T::text, "no", none},
    {music_value, T::real, none, 0.5f},
    {sound_value, T::real, none, 0.5f},
    {sen_value, T::real, none, 0.5f},
    {PlayerSen, T::real, none, 0.5f},  // written by the control settings
    {language_selected, T::integer, none, 1},  // written by the main menu
    {AutoShoot, T::integer, none, 1},  // written by the in-level interface
    // Desktop play: written by the settings panel, the window's place by the window
    {onscreen_controls, T::integer, 0, none},
    {invert_mouse_y, T::integer, 0, none},
    {scope_hold, T::integer, 0, none},
    {field_of_view, T::integer, 60, none},
    {show_frame_rate, T::integer, 0, none},
    {fullscreen, T::integer, 0, none},
    {window_width, T::integer, 1280, none},
    {window_height, T::integer, 720, none},
    {vsync, T::integer, 0, none},
    {frame_cap, T::integer, 60, none},
    {window_x, T::integer, none, none},
    {window_y, T::integer, none, none},
    {window_placed_width, T::integer, none, none},
    {window_placed_height, T::integer, none, none},
    {"key_move_forward", T::text, none, none},  // one per action of the key map
    {PlayerConsent, T::integer, none, none},
    {consent, T::integer, none, -1},
    {RemoveAds, T::integer, 0, none},
    {ads_removed, T::integer, none, none},
    {CounterForLevelStart, T::integer, none, none},
    {UnityAds, T::integer, 0, none},
    {IronsourceAds, T::integer, 0, none},
    {ServerAds, T::integer, 0, none},
    {Admob_ad_count, T::integer, none, 1},
    {Unity_ad_count, T::integer, none, 1},
    {Home_ad_count, T::integer, none, 1},
    {Reward_ad_count, T::integer, none, 1},
    {video_watched, T::integer, none, 0},  // written by the in-level interface
    {rate_us_pressed, T::integer, none, 0},
    {yes_no_rate_us, T::integer, none, -1},  // 1 when the start-up scene may ask directly
    {share_us_propmt, T::integer, none, none},
    {level_start_count, T::integer, none, 1},
    {"level_no_1_fail_count", T::integer, none, 1},
    {"level_no_2_fail_count", T::integer, none, 1},
    {"level_no_3_fail_count", T::integer, none, 1},
    {"level_no_4_fail_count", T::integer, none, 1},
    {"level_no_5_fail_count", T::integer, none, 1},
    {which_country, T::text, none, std::string_view{}},
    {dev_rel, T::integer, none, 0},  // written by the release check
    {fake_loading_time_factor, T::real, none, 6.0f},
    {level_end_total_fps, T::real, none, 60.0f},
    {my_custom_level_fail_tut_purchase, T::integer, 0, none},
    {PlayerLives, T::integer, 3, none},
    {MyWeapon, T::integer, none, 0},  // written by the weapon set when missing
};
}  // namespace

std::span<const KeySpec> known_keys() { return table; }

const KeySpec* find_key(std::string_view key) {
    for (const KeySpec& k : table)
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace game::keys
