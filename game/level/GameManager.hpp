#pragma once
// The level controller of the level scene "1", and the level state the menus fill in before a
// level is loaded.
//
// It sits on the scene object "GameManager" beside the in-level interface, which it reaches
// through the interface's named operations "game_is_ended" (bool) and "offui", called directly
// on the component of this object that has them (see level_hud() below).
//
// A death with lives left runs the death replay: the replay camera flies from the player's
// replay start point to the target point of an enemy that was attacking, in `frames` frames,
// then the level starter's respawn sequence runs. A death with no attacking enemy (a fall)
// has no one to replay: the player is respawned without the flight.

#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/transform.hpp"

namespace fps {
class PlayerController;
}

namespace game {

class EnemyWaveSystem;
class game_starter;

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
    engine::Ref<EnemyWaveSystem> WaveSystem;
    engine::Ref<engine::GameObject> PlayerCanvas;
    bool AllowMoveDeathCam = false;
    engine::Vec3 startingPos{0};
    engine::Ref<engine::GameObject> ParentPlayerCam;
    float SpeedOfDeathCam = 0;
    engine::Ref<fps::PlayerController> MyPlayer;
    engine::Ref<engine::GameObject> SelectedEnemy;
    engine::Ref<engine::GameObject> Cam;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Ref<engine::GameObject>> AttackingEnemies;
    float frames = 20;
    float time_Fac = 0.1f;
    engine::Vec3 InitalPos{0};
    engine::Vec3 DestPos{0};
    // The level starter whose respawn sequence runs after the replay (the interface's
    // StarterScript names the same component).
    engine::Ref<game_starter> StarterScript;

    // --- operations ---
    void CallGameFail();
    void CallGameWon();
    void game_lost_called();
    void game_won_called();
    void player_dead();
    bool is_game_ended() const { return game_end_called; }
    void call_game_end();
    void send_msg_for_game_end();
    void MoveDeathReplayCam();

    void awake() override;
    void start() override;
    void update() override;
    const engine::OpTable& operations() const override;

    // The component on this object that answers "game_is_ended" (the in-level interface), or
    // nullptr when the scene has none.
    engine::Component* level_hud() const;
    // Tools (the autoplay bot, the scenario runner) hear each level end told to the interface.
    static std::function<void(bool won)> level_end_observer;
    // Respawns the player through the level starter's sequence, run on this component.
    void respawn();

private:
    // The outcome of the first announcement: a later report (the timer running out just after
    // the win) sets the flags again but must not turn the announced win into a loss.
    bool announced_status_ = false;
    // The last kill's flash is shown once, however often the win is reported.
    bool last_kill_shown_ = false;
};

}  // namespace game
