#pragma once
// A small level for the level-play tests: the controller with a recording interface, the wave
// system, a level starter on an inactive object (so only its data is used), spawn points and
// soldiers that stand still (their AI is switched off; the flags are what the tests read).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"

namespace level_test {

using namespace engine;

// Records what the level controller hands to the interface, and the voice cues.
struct Recorder : Component {
    std::vector<std::string> calls;
    void game_is_ended(bool won) { calls.push_back(std::string("game_is_ended ") + (won ? "true" : "false")); }
    void offui() { calls.push_back("offui"); }
    void play_mission_accomplished() { calls.push_back("cue won"); }
    void play_generic_mission_fail() { calls.push_back("cue fail"); }
    const OpTable& operations() const override {
        static const OpTable t{{"game_is_ended", &Recorder::game_is_ended},
                               {"offui", &Recorder::offui},
                               {"play_mission_accomplished", &Recorder::play_mission_accomplished},
                               {"play_generic_mission_fail", &Recorder::play_generic_mission_fail}};
        return t;
    }
};

inline Prefab still_soldier(std::string name) {
    return Prefab(name, [](GameObject& root) {
        root.set_tag("enemy_soldier");
        root.add<fps::EnemyAI>().set_enabled(false);
        auto& r = root.add<fps::DamageReceiver>();
        r.corpse_seconds = 0;
        GameObject& aim = create_object("replay_target", &root);
        aim.transform().set_local_position({0, 1.5f, 0});
        root.get<fps::EnemyAI>()->replay_target = aim;
    });
}

struct LevelFixture : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    game::GameManager* gm = nullptr;
    Recorder* hud = nullptr;
    game::EnemyWaveSystem* ws = nullptr;
    game::game_starter* starter = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        GameObject& o = create_object("GameManager");
        gm = &o.add<game::GameManager>();
        hud = &o.add<Recorder>();
        GameObject& starter_obj = create_object("game_starter");
        starter_obj.set_active(false);
        starter = &starter_obj.add<game::game_starter>();
        ws = &create_object("EnemyWaveSystem").add<game::EnemyWaveSystem>();
        player = &create_object("Player");
        ws->StarterScript = starter;
        ws->GameManagerScript = gm;
        ws->Player = player;
        ws->EnemyToSpawn = {still_soldier("assault_soldier")};
        ws->SniperEnemy = {still_soldier("sniper_soldier")};
        gm->WaveSystem = ws;
        rt.prefs().set_int("TutFirstLevel", 1);
    }
    // Spawn points at these distances along +X from the origin.
    void points_at(std::initializer_list<float> distances) {
        for (float d : distances) {
            GameObject& p = create_object("spawn_" + std::to_string(starter->SpawningPoints.size()));
            p.transform().set_position({d, 0, 0});
            starter->SpawningPoints.emplace_back(&p);
        }
    }
    void sniper_posts(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& p = create_object("post_" + std::to_string(i));
            p.transform().set_position({0, 10, 100.0f + 10 * i});
            starter->SniperSpawningPoints.emplace_back(&p);
        }
    }
    // Level 1 gets these waves and this band.
    void level(std::vector<game::Waves> waves, float min, float max) {
        ws->MyLevels = {{}, {waves}};
        ws->MinDistEnemiesFromPlayer = {0, min};
        ws->MaxDistEnemiesFromPlayer = {0, max};
        game::GameManager::level_no = 1;
    }
    std::vector<GameObject*> alive_enemies() const {
        std::vector<GameObject*> out;
        for (auto& e : ws->EnemySpawned)
            if (GameObject* o = e.get(); o && !o->pending_destroy() && !o->get<fps::DamageReceiver>()->is_dead())
                out.push_back(o);
        return out;
    }
    void kill(GameObject* enemy) { enemy->get<fps::DamageReceiver>()->die(); }
    void frame() { rt.frame(1.0 / 60); }
};

}  // namespace level_test
