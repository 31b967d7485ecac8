#pragma once
// Every tag the game puts on an object or looks an object up by, in one place. Tags are
// case-sensitive. The framework's own tags (the player, its gun, a soldier and its hit boxes)
// come from fps/layers.hpp.

#include <string_view>

#include "fps/layers.hpp"

namespace game::tags {

// The advert object: the advert manager, purchases and the publisher's content, kept across
// scene loads.
inline constexpr std::string_view ads_obj = "ads_obj";
// The camera the interface sounds play on.
inline constexpr std::string_view MainCamera = "MainCamera";
// The level
inline constexpr std::string_view Player = fps::player_tag;
inline constexpr std::string_view gun = fps::gun_tag;
inline constexpr std::string_view enemy_soldier = fps::enemy_root_tag;
inline constexpr std::string_view Flesh = fps::flesh_tag;
inline constexpr std::string_view Dirt = "Dirt";
inline constexpr std::string_view interactive_sound = "interactive_sound";
inline constexpr std::string_view store_item_controller = "store_item_controller";
inline constexpr std::string_view HudCanvas = "HudCanvas";
// The consumables store and the coin-pack store, in the menu and over the level
inline constexpr std::string_view store = "store";
inline constexpr std::string_view nec = "nec";
// The publisher's banner strip
inline constexpr std::string_view custom_banner_timer = "custom_banner_timer";

}  // namespace game::tags
