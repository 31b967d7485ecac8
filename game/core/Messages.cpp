/*
 * Gathers the message names into one list and turns a cash pack number into its message name.
 */
#include "game/core/Messages.hpp"

#include <array>

namespace game::msg {

namespace {
// Slot 0 is an empty filler so that the pack number is the index: 1 gives buy_cash_pack_1.
constexpr std::array<std::string_view, 6> messages_cash_packs{std::string_view{}, buy_cash_pack_1, buy_cash_pack_2,
                                                              buy_cash_pack_3,    buy_cash_pack_4, buy_cash_pack_5};

// The array's size is deduced, so a new name needs only its own line here.
constexpr std::array messages_all{
    Click,
    play_click_sound,
    play_buy_sound,
    play_request_air_strike,
    LockButton,
    play_mission_accomplished,
    play_generic_mission_fail,
    start_loading,
    start_loading_loaded,
    set_prev_panel,
    refresh_values,
    start_play,
    calculate_variable_values,
    show,
    ok_pressed,
    game_is_ended,
    offui,
    reward_video_add_coins,
    do_not_move,
    now_move,
    fov_radial_slider_value,
    change_health,
    sprite_swap,
    sprite_swap2,
    change_tex,
    InitializeAds,
    ShowInterstitial,
    buy_remove_ads,
    get_values_of_coins,
    get_callback_gameobject,
    buy_cash_pack_1,
    buy_cash_pack_2,
    buy_cash_pack_3,
    buy_cash_pack_4,
    buy_cash_pack_5,
};
}  // namespace

std::string_view buy_cash_pack(int n) {
    // Accepts 1 to 5; 0, negative numbers and 6 upwards give an empty name, which the caller must
    // expect. The lower bound is tested before the cast to an unsigned index.
    return n >= 1 && n < int(messages_cash_packs.size()) ? messages_cash_packs[std::size_t(n)] : std::string_view{};
}

std::span<const std::string_view> known_messages() { return messages_all; }

}  // namespace game::msg
