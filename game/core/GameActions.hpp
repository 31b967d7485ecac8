#pragma once
// The level's own actions in the key map, beside the player's (fps/controls.hpp) and the move
// actions (engine/input_map.hpp), and the rows of the key map as the settings and the start
// panel show them. Defaults:
//
//   medic kit: H            controller: left shoulder
//   air strike: G                       right shoulder
//   auto-shoot switch: V                Y
//   more coins (the HUD's "+ COINS"): B  Back
//   zoom in, out: the wheel, = and -    pad up, pad down
//   pause: P (and always Esc)           Start
//   free the mouse: Tab

#include <span>
#include <string_view>

namespace engine {
class InputMap;
}

namespace game {

namespace actions {
inline constexpr std::string_view medic_kit = "medic_kit";
inline constexpr std::string_view air_strike = "air_strike";
inline constexpr std::string_view auto_shoot = "auto_shoot";
inline constexpr std::string_view more_coins = "more_coins";
inline constexpr std::string_view zoom_in = "zoom_in";
inline constexpr std::string_view zoom_out = "zoom_out";
inline constexpr std::string_view pause = "pause";
inline constexpr std::string_view free_pointer = "free_pointer";
}  // namespace actions

// One row of the key map: the action and its caption (a translation key).
struct KeyMapRow {
    std::string_view action;
    std::string_view caption;
};
// Every action of play, in the order the settings list them.
std::span<const KeyMapRow> key_map_rows();

// Defines every action of play in the map (the player's, the level's), with their defaults.
void define_game_controls(engine::InputMap& map);

}  // namespace game
