#include "game/level/GameManager.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/values.hpp"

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
const engine::StaticReset reset{[] { GameManager::reset_level_state(); }};
const engine::ValueBinding v1{"GameManager.weapon_upgrade_no", GameManager::weapon_upgrade_no};
const engine::ValueBinding v2{"GameManager.level_no", GameManager::level_no};
const engine::ValueBinding v3{"GameManager.humvee_destroyed", GameManager::humvee_destroyed};
const engine::ValueBinding v4{"GameManager.heli_destroyed", GameManager::heli_destroyed};
const engine::ValueBinding v5{"GameManager.soldier_killed", GameManager::soldier_killed};
const engine::ValueBinding v6{"GameManager.waves_completed", GameManager::waves_completed};
const engine::ValueBinding v7{"GameManager.head_shot_count", GameManager::head_shot_count};
const engine::ValueBinding v8{"GameManager.game_end_bool", GameManager::game_end_bool};
const engine::ValueBinding v9{"GameManager.MapSelected", GameManager::MapSelected};
const engine::ValueBinding v10{"GameManager.PlayerSpeed", GameManager::PlayerSpeed};
}  // namespace

void GameManager::awake() { game_end_bool = false; }

void GameManager::start() {
    humvee_destroyed = heli_destroyed = soldier_killed = 0;
    waves_completed = false;
    head_shot_count = 0;
    once = is_game_ended_or_not = is_game_end = false;
}

engine::Component* GameManager::level_hud() const {
    for (auto& c : game_object().components())
        if (c.get() != this && c->operations().find("game_is_ended")) return c.get();
    return nullptr;
}

void GameManager::call_game_end() {
    is_game_ended_or_not = true;
    if (game_end_called) return;
    game_end_called = true;
    announced_status_ = is_game_status;
    invoke("send_msg_for_game_end", 0.4f);
    if (engine::GameObject* sound = engine::find_with_tag("interactive_sound"))
        engine::send_message(*sound, is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail");
}

void GameManager::send_msg_for_game_end() { engine::send_message(game_object(), "game_is_ended", announced_status_); }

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

void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

const engine::OpTable& GameManager::operations() const {
    static const engine::OpTable table{
        {"game_lost_called", &GameManager::game_lost_called},
        {"game_won_called", &GameManager::game_won_called},
        {"player_dead", &GameManager::player_dead},
        {"is_game_ended", &GameManager::is_game_ended},
        {"call_game_end", &GameManager::call_game_end},
        {"send_msg_for_game_end", &GameManager::send_msg_for_game_end},
    };
    return table;
}

}  // namespace game
