#pragma once
// Every named message the game sends, in one place. A message runs the operation of that name
// on the components of the object it is sent to (a call, on one component); the texts are the
// names the receiving components register, case-sensitive. Receivers are named beside each.
//
// known_messages() lists them all. A test builds every scene and checks that each one is an
// operation some component registers, except the few sent on purpose to no receiver.

#include <span>
#include <string_view>

namespace game::msg {

// Interface sounds, to the main camera (play_fx)
inline constexpr std::string_view Click = "Click";
inline constexpr std::string_view play_click_sound = "play_click_sound";
inline constexpr std::string_view play_buy_sound = "play_buy_sound";
inline constexpr std::string_view play_request_air_strike = "play_request_air_strike";
inline constexpr std::string_view LockButton = "LockButton";
// Voice cues at the level's end (interactive_sound_player)
inline constexpr std::string_view play_mission_accomplished = "play_mission_accomplished";
inline constexpr std::string_view play_generic_mission_fail = "play_generic_mission_fail";
// Scene changes, to the loading panel (loading_text): a scene name, or the current scene again
inline constexpr std::string_view start_loading = "start_loading";
inline constexpr std::string_view start_loading_loaded = "start_loading_loaded";
// Stores and panels: the panel a store returns to (store_selection, nec_selection,
// reward_coins), the refreshes of the level's interface and consumables (InGameGUI,
// store_item_controller, show_values) and a purchase's return (nec_selection, reward_coins)
inline constexpr std::string_view set_prev_panel = "set_prev_panel";
inline constexpr std::string_view refresh_values = "refresh_values";
inline constexpr std::string_view start_play = "start_play";
inline constexpr std::string_view calculate_variable_values = "calculate_variable_values";
inline constexpr std::string_view show = "show";
inline constexpr std::string_view ok_pressed = "ok_pressed";
// The level's interface (InGameGUI)
inline constexpr std::string_view game_is_ended = "game_is_ended";
inline constexpr std::string_view offui = "offui";
inline constexpr std::string_view reward_video_add_coins = "reward_video_add_coins";
// The zoom ring to the player (PlayerWalker) and its gun (IronSights)
inline constexpr std::string_view do_not_move = "do_not_move";
inline constexpr std::string_view now_move = "now_move";
inline constexpr std::string_view fov_radial_slider_value = "fov_radial_slider_value";
// A soldier's health bar (health_bar_controller), after each hit that hurt
inline constexpr std::string_view change_health = "change_health";
// The menu's music and sound switches (sprite_switch), and the texture relay (texture_switch)
inline constexpr std::string_view sprite_swap = "sprite_swap";
inline constexpr std::string_view sprite_swap2 = "sprite_swap2";
inline constexpr std::string_view change_tex = "change_tex";
// The advert object (AdManager, Purchaser)
inline constexpr std::string_view InitializeAds = "InitializeAds";
inline constexpr std::string_view ShowInterstitial = "ShowInterstitial";
inline constexpr std::string_view buy_remove_ads = "buy_remove_ads";
inline constexpr std::string_view get_values_of_coins = "get_values_of_coins";
inline constexpr std::string_view get_callback_gameobject = "get_callback_gameobject";
inline constexpr std::string_view buy_cash_pack_1 = "buy_cash_pack_1";
inline constexpr std::string_view buy_cash_pack_2 = "buy_cash_pack_2";
inline constexpr std::string_view buy_cash_pack_3 = "buy_cash_pack_3";
inline constexpr std::string_view buy_cash_pack_4 = "buy_cash_pack_4";
inline constexpr std::string_view buy_cash_pack_5 = "buy_cash_pack_5";

// "buy_cash_pack_" + n for the coin packs 1 to 5; empty for any other n.
std::string_view buy_cash_pack(int n);

std::span<const std::string_view> known_messages();

}  // namespace game::msg
