/*
 * Level results arrive by two routes. CallGameWon and CallGameFail tell the interface directly,
 * while game_won_called, game_lost_called and player_dead go through call_game_end, which accepts
 * the first report and announces it after a short delay. A death with lives left passes from
 * CallGameFail to MoveDeathReplayCam, which prepares the camera, then to update, which moves it
 * frame by frame, and finally to respawn. The static members outlive the component, so start
 * clears the per-level counters and leaves the level choice alone.
 */
#include "game/level/GameManager.hpp"

#include <algorithm>

#include "engine/render/effects.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "fps/camera_control.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "game/core/Messages.hpp"
#include "game/core/Tags.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/game_starter.hpp"

namespace game {

int GameManager::weapon_upgrade_no = 0;
int GameManager::level_no = 1;
int GameManager::humvee_destroyed = 0;
int GameManager::heli_destroyed = 0;
int GameManager::soldier_killed = 0;
bool GameManager::waves_completed = false;
int GameManager::head_shot_count = 0;
bool GameManager::game_end_bool = false;
int GameManager::MapSelected = 0;
float GameManager::PlayerSpeed = 19;
std::function<void(bool)> GameManager::level_end_observer;

// Repeats the initial values given above, so a changed default, such as the speed of 19, must be
// changed in both places. The observer is left alone here and cleared by the static reset below.
void GameManager::reset_level_state() {
    weapon_upgrade_no = 0;
    level_no = 1;
    humvee_destroyed = heli_destroyed = soldier_killed = head_shot_count = 0;
    waves_completed = false;
    game_end_bool = false;
    MapSelected = 0;
    PlayerSpeed = 19;
}

namespace {
const engine::StaticReset reset_GameManager{[] {
    GameManager::reset_level_state();
    GameManager::level_end_observer = nullptr;
}};
}  // namespace

void GameManager::awake() { game_end_bool = false; }

// level_no, MapSelected and PlayerSpeed are not touched, because they are set before the scene
// loads and must survive into it.
void GameManager::start() {
    humvee_destroyed = heli_destroyed = soldier_killed = 0;
    waves_completed = false;
    head_shot_count = 0;
    once = is_game_ended_or_not = is_game_end = false;
    last_kill_shown_ = false;
}

engine::Component* GameManager::level_hud() const {
    for (auto& c : game_object().components())
        if (c.get() != this && c->operations().find(msg::game_is_ended)) return c.get();
    return nullptr;
}

namespace {
void hud_call(const GameManager& gm, std::string_view op, const engine::Value& arg = {}) {
    if (engine::Component* hud = gm.level_hud()) engine::runtime().call(*hud, op, arg);
}

// The observer is called even when the object has no interface component, so tools still learn the
// result.
void tell_level_end(const GameManager& gm, bool won) {
    hud_call(gm, msg::game_is_ended, won);
    if (GameManager::level_end_observer) GameManager::level_end_observer(won);
}
}  // namespace

void GameManager::CallGameWon() {
    if (!last_kill_shown_) {
        last_kill_shown_ = true;
        engine::effects().push({.kind = engine::EffectKind::last_kill});
    }
    tell_level_end(*this, true);
}

void GameManager::CallGameFail() {
    fps::PlayerController* player = MyPlayer.get();
    if (player) player->lives -= 1;
    // The life is taken off before the test: 2 lives become 1 and lead to a replay or respawn, 1
    // becomes 0 and loses the level. A missing player loses at once.
    if (!player || player->lives <= 0) {
        hud_call(*this, msg::offui);
        if (WaveSystem) {
            WaveSystem->StopAllEnemies();
            WaveSystem->StopAllEnemiesRunning();
        }
        tell_level_end(*this, false);
        return;
    }
    show(PlayerCanvas, false);
    // The flight advances by a fixed share per update: with 20 frames it starts at 0.05 and grows
    // by 0.05, so its length depends on the frame rate.
    time_Fac = 1 / frames;
    if (WaveSystem) {
        WaveSystem->StopAllEnemies();
        AttackingEnemies = WaveSystem->GiveAttackingEnemies();
    } else {
        AttackingEnemies.clear();
    }
    if (AttackingEnemies.empty()) {
        SelectedEnemy.reset();
        respawn();
        return;
    }
    SelectedEnemy = AttackingEnemies[std::size_t(engine::random().range(0, int(AttackingEnemies.size())))];
    fps::EnemyAI* ai = SelectedEnemy->get<fps::EnemyAI>();
    // The camera flies to the enemy's replay_target if it has one, otherwise to the enemy itself.
    target = ai && ai->replay_target ? ai->replay_target : SelectedEnemy;
    Cam = player->death_camera;
    MoveDeathReplayCam();
}

void GameManager::MoveDeathReplayCam() {
    fps::PlayerController* player = MyPlayer.get();
    engine::GameObject* cam = Cam.get();
    // If any part of the replay is missing the player is respawned directly, so the death does not
    // leave the level waiting for a flight that cannot run.
    if (!player || !cam || !SelectedEnemy || !target) {
        respawn();
        return;
    }
    startingPos = cam->transform().position();
    if (auto* control = player->camera_control.get()) control->set_third_person(true);
    cam->set_active(true);
    if (auto* start = player->replay_camera_start.get()) cam->transform().set_position(start->transform().position());
    cam->transform().set_parent(SelectedEnemy.get(), true);
    // Read after the camera was moved to the replay start, so the flight begins there; startingPos
    // keeps the place it had before. DestPos is sampled once, so a target that moves later does
    // not bend the path.
    InitalPos = cam->transform().position();
    DestPos = target->transform().position();
    AllowMoveDeathCam = true;
}

void GameManager::respawn() {
    if (StarterScript) start_routine(StarterScript->RespawPlayer());
}

void GameManager::update() {
    if (!AllowMoveDeathCam) return;
    engine::GameObject* cam = Cam.get();
    // If the camera disappears during the flight, the replay ends here and the respawn still
    // happens.
    if (!cam) {
        AllowMoveDeathCam = false;
        respawn();
        return;
    }
    if (time_Fac <= 1) {
        cam->transform().set_position(InitalPos + (DestPos - InitalPos) * std::clamp(time_Fac, 0.0f, 1.0f));
        time_Fac += 1 / frames;
    } else {
        respawn();
        if (MyPlayer && MyPlayer->camera_control) MyPlayer->camera_control->set_third_person(false);
        AllowMoveDeathCam = false;
        // The camera was made a child of the enemy for the flight and is released so that the
        // enemy no longer carries it along.
        cam->transform().set_parent(nullptr, true);
    }
    if (engine::GameObject* enemy = SelectedEnemy.get())
        cam->transform().look_at(enemy->transform().position() + engine::Vec3(0, 2, 0));
}

void GameManager::call_game_end() {
    is_game_ended_or_not = true;
    if (game_end_called) return;
    game_end_called = true;
    // The result is copied because later reports still overwrite is_game_status during the 0.4 s
    // delay. After a win, a player_dead call makes that flag false, but the delayed message still
    // says won.
    announced_status_ = is_game_status;
    invoke("send_msg_for_game_end", 0.4f);
    if (engine::GameObject* sound = engine::find_with_tag(tags::interactive_sound))
        engine::send_message(*sound, is_game_status ? msg::play_mission_accomplished : msg::play_generic_mission_fail);
}

void GameManager::send_msg_for_game_end() {
    engine::send_message(game_object(), msg::game_is_ended, announced_status_);
    if (level_end_observer) level_end_observer(announced_status_);
}

void GameManager::game_lost_called() {
    is_game_status = false;
    game_end_bool = true;
    call_game_end();
}

void GameManager::game_won_called() {
    game_end_bool = true;
    is_game_status = true;
    call_game_end();
}

// Differs from game_lost_called in leaving game_end_bool unchanged. As in the other two reports,
// the status must be set before call_game_end, which copies it.
void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

const engine::OpTable& GameManager::operations() const {
    static const engine::OpTable table{
        {"CallGameFail", &GameManager::CallGameFail},
        {"CallGameWon", &GameManager::CallGameWon},
        {"game_lost_called", &GameManager::game_lost_called},
        {"game_won_called", &GameManager::game_won_called},
        {"player_dead", &GameManager::player_dead},
        {"is_game_ended", &GameManager::is_game_ended},
        {"call_game_end", &GameManager::call_game_end},
        {"send_msg_for_game_end", &GameManager::send_msg_for_game_end},
        {"MoveDeathReplayCam", &GameManager::MoveDeathReplayCam},
    };
    return table;
}

}  // namespace game
