#pragma once
// The player's progress through the four maps, as every screen reads and moves it.
//
// "levels_unlocked" + m holds the highest open level of map m (1 on a fresh install; 16 once
// its 15th level is won). Map 0 is always open; map m opens when map m - 1 is finished (or
// when it has progress of its own). "levels_unlocked" counts every level opened on any map
// beyond the first of each: a won newest level and a level-unlock video each raise it by one,
// together with the map's own key.
//
// Stored values out of range (below 1, above the map's last level + 1) or of another type (a
// number written as text is read as that number) are read clamped, and the log says so; the
// stored value itself is never lowered.

#include <string>

namespace game::level_progress {

inline constexpr int maps = 4;
inline constexpr int levels_per_map = 15;
// The overall counter when every level of every map is open.
inline constexpr int all_open = 1 + maps * levels_per_map;

// The highest open level of map m, 1 to levels_per_map + 1. A missing key reads as 1.
int map_level(int m);
// The overall counter, 1 to all_open. A missing key reads as 1.
int overall();

// Every level of map m has been won.
bool map_finished(int m);
bool map_open(int m);
// A win of `level` on map m would be a new one: it is the map's newest level (or beyond it).
bool is_new_level(int m, int level);

// A win of `level` on map m. When it is the map's newest level the map's next level opens and
// the overall counter rises with it; returns whether it was new.
bool level_won(int m, int level);
// The last win told to level_won in this process (map -1: none yet).
struct Win {
    int map = -1;
    int level = 0;
    bool new_level = false;
};
const Win& last_win();

// A watched level-unlock video: the next locked level of map m opens, and the overall counter
// rises with it. False (and nothing changes) when every level of the map is open already.
bool unlock_next_level(int m);

// The clamped reading of one stored progress key, and what was wrong with it (empty when the
// stored value was sound or missing).
struct Reading {
    int value = 1;
    std::string problem;
};
Reading read(const std::string& key, int highest);

}  // namespace game::level_progress
