#pragma once
// The tables the level scene reads: content/levels.json (waves, distance bands, level times)
// and content/environments.json (the four environments and the tutorial's places).
//
// Both are checked when read; bad data is refused with a message that names the table and the
// entry ("content/levels.json: level 7: max_distance 10 is below min_distance 20"), never
// half-used. content/soldiers.json tunes the two enemy templates. Rules: an entry for every level number from 1 up, waves with non-negative counts,
// a band with max 0 (no upper bound) or max >= min, a positive level time; four environments,
// each with at least two spawn points, spawn points and sniper posts with distinct names and
// places, obstacles of positive size. An environment's "look" is optional; what it names (the
// ground's surface, obstacle and scatter styles) must exist, its colours be from 0 to 1.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"  // fps/builders.hpp needs it first
#include "engine/transform.hpp"
#include "fps/builders.hpp"
#include "fps/props.hpp"
#include "game/level/LEVELS.hpp"

namespace game::content {

struct Place {
    std::string name;
    engine::Vec3 position{0};
    float yaw = 0;  // degrees about the vertical axis
};

struct Obstacle {
    std::string name;
    engine::Vec3 position{0};
    engine::Vec3 size{1};
    engine::Vec4 color{1};
    fps::PropStyle style = fps::PropStyle::box;  // how it looks (from the map's look)
};

// Things that stand outside the play area for the map's sake (trees, rocks, wrecks): `count`
// of them in the ring from `from` to `to` units round the centre, of about `size`.
struct Scatter {
    fps::PropStyle style = fps::PropStyle::tree;
    int count = 0;
    float from = 0, to = 0;
    engine::Vec3 size{1};
    engine::Vec4 color{1};
};

// What makes a map look like itself: its ground, how each kind of obstacle is built (by the
// obstacle's name without its number: "crate_5" is a "crate"; a list takes turns), the sun,
// the clouds, the haze, and what stands round it.
struct Look {
    engine::Surface ground = engine::Surface::grass;
    std::vector<std::pair<std::string, std::vector<fps::PropStyle>>> styles;
    float sun_pitch = 50, sun_yaw = -30;  // degrees
    engine::Vec3 sun_color{1, 0.97f, 0.9f};
    float clouds = 0.35f;
    float fog_start = 60, fog_end = 400;
    std::vector<Scatter> scatter;
};

struct Environment {
    std::string name;
    engine::Vec4 ground{0.5f, 0.5f, 0.5f, 1};
    engine::Vec2 ground_size{200, 200};
    engine::Vec3 sky_top{0.3f, 0.5f, 0.85f};
    engine::Vec3 sky_horizon{0.8f, 0.85f, 0.9f};
    engine::Vec3 fog_color{0.75f, 0.8f, 0.85f};
    std::vector<Place> spawn_points;
    std::vector<Place> sniper_posts;
    std::vector<Obstacle> obstacles;
    Look look;
};

struct LevelEntry {
    int level = 0;
    LEVELS waves;
    float min_distance = 0;
    float max_distance = 0;
    float time = 0;   // seconds
    int enemies = 0;  // the single-wave variant's count
    // Seconds between two rockets of a sniper who carries a launcher; 0: no launchers (then
    // every sniper has a rifle only). Optional in the table ("rockets").
    float rockets = 0;
};

struct LevelTables {
    std::vector<LevelEntry> levels;  // index = level number; entry 0 is a placeholder
    LevelEntry tutorial;             // the first level ever played
    int last_level() const { return int(levels.size()) - 1; }
    // The entry of a level number; the last level's for numbers beyond the table.
    const LevelEntry& at(int level) const;
};

struct Environments {
    std::vector<Environment> maps;  // index = map number
    Place tutorial_player, first_enemy, assault_enemy, sniper_enemy;
};

// The enemy templates (content/soldiers.json).
struct Soldiers {
    fps::SoldierDef assault{.kind = fps::SoldierKind::assault};
    fps::SoldierDef sniper{.kind = fps::SoldierKind::sniper};
};

inline constexpr int map_count = 4;

template <class T>
struct Loaded {
    std::optional<T> value;
    std::string error;  // set when value is empty
};

// `table` names the source in messages ("content/levels.json").
Loaded<LevelTables> parse_levels(std::string_view text, const std::string& table);
Loaded<Environments> parse_environments(std::string_view text, const std::string& table);
Loaded<Soldiers> parse_soldiers(std::string_view text, const std::string& table);
// Reads content_dir/levels.json, environments.json and soldiers.json (at most 1 MB each).
Loaded<LevelTables> load_levels(const std::filesystem::path& content_dir);
Loaded<Environments> load_environments(const std::filesystem::path& content_dir);
Loaded<Soldiers> load_soldiers(const std::filesystem::path& content_dir);

}  // namespace game::content
