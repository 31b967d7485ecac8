#pragma once
// The level's sounds in space (clips made at build time from tools/sounds.txt), and the object
// whose audio source carries the sound settings for all of them: its volume follower and mute
// follower govern every source grouped under it (soldiers, the guns in hand, the jet).

namespace game::level_sounds {

inline constexpr const char* world_sounds = "world_sounds";  // the settings object

inline constexpr const char* assault_shot = "assault_shot";
inline constexpr const char* sniper_shot = "sniper_shot";
inline constexpr const char* footstep = "footstep";
inline constexpr const char* bullet_impact = "bullet_impact";
inline constexpr const char* jet_pass = "jet_pass";
inline constexpr const char* rocket_launch = "rocket_launch";
inline constexpr const char* explosion = "explosion";

}  // namespace game::level_sounds
