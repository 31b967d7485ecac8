/*
 * Shows each map as open or locked whenever the screen is enabled, asking level_progress for each
 * map's state.
 */
#include "game/frontend/mission_sel_locking.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"
#include "game/core/level_progress.hpp"

namespace game {

// Both constants divide the same counter into maps, so the build stops if they differ.
static_assert(mission_sel_locking::levels_in_mission == level_progress::levels_per_map);

void mission_sel_locking::on_enable() {
    levels_unlocked = level_progress::overall();
    const std::size_t n = std::max(mission_locked.size(), mission_unlocked.size());
    // Runs to the longer list but not past the known maps; the checks inside cover a shorter list
    // or an empty entry.
    for (std::size_t k = 0; k < n && k < std::size_t(level_progress::maps); ++k) {
        const bool open = level_progress::map_open(static_cast<int>(k));
        if (k < mission_unlocked.size() && mission_unlocked[k]) mission_unlocked[k]->set_active(open);
        if (k < mission_locked.size() && mission_locked[k]) mission_locked[k]->set_active(!open);
        engine::send_to_main_camera(msg::Click);
    }
}

}  // namespace game
