#pragma once
// The player's actions in the key map (engine/input_map.hpp) and their default keys and
// controller buttons. build_player() defines them in the runtime's map; a game may define them
// first with its own defaults, or rebind them.
//
//   keys (two each)              controller
//   move: W A S D, the arrows     left stick
//   jump: Space                   A
//   crouch: C, Left Ctrl          B
//   fire: left mouse button       right trigger
//   scope: right mouse button     left trigger
//   next gun: Q                   X
//   gun 1, gun 2: 1, 2
// Looking is the mouse (while the pointer is captured) and the right stick.

#include <array>
#include <string_view>

namespace engine {
class InputMap;
}

namespace fps {

namespace actions {
inline constexpr std::string_view jump = "jump";
inline constexpr std::string_view crouch = "crouch";
inline constexpr std::string_view fire = "fire";
inline constexpr std::string_view scope = "scope";
inline constexpr std::string_view next_gun = "next_gun";
inline constexpr std::string_view gun_1 = "gun_1";
inline constexpr std::string_view gun_2 = "gun_2";
// The slots the gun keys pick, in order.
inline constexpr std::array<std::string_view, 2> gun_slots{gun_1, gun_2};
}  // namespace actions

// Defines the actions above that the map does not have yet.
void define_controls(engine::InputMap& map);

}  // namespace fps
