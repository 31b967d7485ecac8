#pragma once
// The level controller of the level scene "1", and the level state the menus fill in before a
// level is loaded.
//
// It sits on the scene object "GameManager" beside the in-level interface, which it reaches
// through the interface's named operations "game_is_ended" (bool) and "offui", called directly
// on the component of this object that has them (see level_hud() below).

#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace game {

class GameManager : public engine::Component {
public:
    // --- level state: process-wide, never stored ---
    static int weapon_upgrade_no;
    static int level_no;
    static int humvee_destroyed;
    static int heli_destroyed;
    static int soldier_killed;
    static bool waves_completed;
    static int head_shot_count;
    static bool game_end_bool;
    static int MapSelected;
    static float PlayerSpeed;
    // The values at process start.
    static void reset_level_state();

    // --- instance fields ---
    int counter = 0;
    bool is_game_end = false;
    int max_humvee = 0;
    int max_heli = 0;
    bool game_end_called = false;
    bool once = false;
    bool is_game_status = false;
    bool is_game_ended_or_not = false;

    // --- operations ---
    void game_lost_called();
    void game_won_called();
    void player_dead();
    bool is_game_ended() const { return game_end_called; }
    void call_game_end();
    void send_msg_for_game_end();

    void awake() override;
    void start() override;
    const engine::OpTable& operations() const override;

    // The component on this object that answers "game_is_ended" (the in-level interface), or
    // nullptr when the scene has none.
    engine::Component* level_hud() const;

private:
    // The outcome of the first announcement: a later report (the timer running out just after
    // the win) sets the flags again but must not turn the announced win into a loss.
    bool announced_status_ = false;
};

}  // namespace game
