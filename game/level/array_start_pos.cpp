/*
 * Moves the player to the start place in awake, then waits: spawn_gentle_man raises a flag, and on
 * an escape mission update answers it by creating people from the list of places, one per frame,
 * until the count is reached.
 */
#include "game/level/array_start_pos.hpp"

#include "engine/runtime.hpp"
#include "game/core/Tags.hpp"
#include "game/hud/InGameGUI.hpp"

namespace game {

void array_start_pos::awake() {
    if (engine::GameObject* player = engine::find_with_tag(tags::Player); player && player_start_pos)
        player->transform().set_position(player_start_pos->transform().position());
}

void array_start_pos::spawn_gentle_man() {
    yes_spawn = true;
    InGameGUI::agent_arrive_or_not = true;
}

void array_start_pos::update() {
    if (!yes_spawn || !is_escape_mission) return;
    // With a count of 3, the frames with temp_var 0, 1 and 2 each take a place and the next one
    // ends the spawning.
    if (temp_var == spwan_gentle_man_escape_mission) {
        yes_spawn = false;
        return;
    }
    // A list shorter than the count ends the spawning instead of reading past its end.
    if (temp_var < 0 || std::size_t(temp_var) >= gentle_man_pos_escape_mission.size() || !gentle_man) {
        yes_spawn = false;
        return;
    }
    // An empty place creates nobody but still uses up one of the count.
    if (engine::GameObject* at = gentle_man_pos_escape_mission[std::size_t(temp_var)].get())
        engine::instantiate(gentle_man, at->transform().position(), engine::Quat(1, 0, 0, 0));
    ++temp_var;
}

const engine::OpTable& array_start_pos::operations() const {
    static const engine::OpTable table{{"spawn_gentle_man", &array_start_pos::spawn_gentle_man}};
    return table;
}

}  // namespace game
