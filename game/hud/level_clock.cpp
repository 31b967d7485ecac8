/*
 * Runs the level's countdown and redraws the kill counter through the InGameGUI that `gui` refers
 * to. update() stops lowering the time once either the interface or its manager reports the end.
 */
#include "game/hud/level_clock.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"

namespace game {

void level_clock::start() {
    if (InGameGUI* g = gui.get()) g->update_time_gui();
}

void level_clock::update() {
    InGameGUI* g = gui.get();
    if (!g) return;
    if (g->is_game_ended || (g->manager_script && g->manager_script->is_game_ended())) return;
    g->time_remain = std::max(0.0f, g->time_remain - engine::time().delta_time());
    g->update_time_gui();
}

// Has no end check, so a kill counted in the closing frame is still drawn. The shown values begin
// at -1, so counts of 0 are drawn once too.
void level_clock::late_update() {
    InGameGUI* g = gui.get();
    if (!g) return;
    if (GameManager::soldier_killed != shown_kills_ || GameManager::head_shot_count != shown_head_shots_) {
        shown_kills_ = GameManager::soldier_killed;
        shown_head_shots_ = GameManager::head_shot_count;
        g->update_soldier_killed();
    }
}

}  // namespace game
