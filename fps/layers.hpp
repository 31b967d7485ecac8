#pragma once
// Layers, masks and tags the framework puts on what it builds.
//
//   player_layer (8)  every object of the player: the crosshair ray (mask -257) and the
//                     player's own shots pass through it
//   enemy_layer  (9)  soldiers' hit boxes: enemies' sight rays pass through each other
//   tag "Flesh"       a soldier's hit box root (its topmost parent is itself)
//   tag "enemy_soldier" a soldier's root
//   tag "Player"      the player's root;  "MainCamera" the player's camera;  "gun" the weapon set

namespace fps {

inline constexpr int player_layer = 8;
inline constexpr int enemy_layer = 9;

inline constexpr int all_layers = -1;
// Everything but the player: the crosshair's mask, and the player's shots.
inline constexpr int player_shot_mask = ~(1 << player_layer);  // == -257
// Everything but soldiers: what a soldier's sight and shots are blocked by (walls, the player).
inline constexpr int enemy_sight_mask = ~(1 << enemy_layer);
// Ground and walls only: what movement probes are blocked by.
inline constexpr int world_mask = ~((1 << player_layer) | (1 << enemy_layer));

inline constexpr const char* flesh_tag = "Flesh";
inline constexpr const char* enemy_root_tag = "enemy_soldier";
inline constexpr const char* player_tag = "Player";
inline constexpr const char* gun_tag = "gun";

}  // namespace fps
