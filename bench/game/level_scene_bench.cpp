// The level scene "1" as the game builds it: a frame with the player and 20 or 200 soldiers
// allowed to attack (sight rays, hunting, shooting back), and a whole level played by the
// autoplay bot, from loading "1" to the level end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/autoplay_director.hpp"
#include "game/level/game_starter.hpp"
#include "game/register_game.hpp"

namespace {

std::unique_ptr<engine::Runtime> quiet_runtime() {
    auto rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.log_echo = false});
    game::install_game(*rt);
    return rt;
}

// One timed frame (a function of its own, so an instruction profile can count just these).
[[gnu::noinline]] void timed_frame(engine::Runtime& rt) { rt.frame(1.0 / 60); }

// Level 12 on map 1, started, with `enemies` soldiers of one big wave on the environment's
// spawn points (several per point, spread out), all allowed to attack and hunting.
void BM_LevelSceneFrame(benchmark::State& state) {
    auto rt = quiet_runtime();
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    rt->prefs().set_float("PlayerArmour", 1e9f);  // the player outlives the run
    game::GameManager::level_no = 12;
    game::GameManager::MapSelected = 1;
    rt->scenes().load("1");
    rt->frame(1.0 / 60);
    rt->frame(1.0 / 60);  // the scene starts, then start is pressed
    auto* ws = rt->find_of_type<game::EnemyWaveSystem>();
    auto* gs = rt->find_of_type<game::game_starter>();
    if (!ws || !gs) {
        state.SkipWithError("the level scene was not built (is its content beside the program?)");
        return;
    }
    gs->start_the_game();
    // Replace the first wave with the benchmark's.
    for (auto& e : ws->EnemySpawned)
        if (e) engine::destroy(*e);
    rt->frame(1.0 / 60);
    ws->EnemySpawned.clear();
    const int n = int(state.range(0));
    const auto& points = gs->SpawningPoints;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* p = points[std::size_t(i) % points.size()].get();
        float ring = float(i / int(points.size()));
        engine::Vec3 at = p->transform().position() + engine::Vec3(std::cos(ring) * 2.5f * ring, 0, std::sin(ring) * 2.5f * ring);
        const auto& prefab = i % 5 == 4 ? ws->SniperEnemy[0] : ws->EnemyToSpawn[0];
        ws->EnemySpawned.emplace_back(&engine::instantiate(prefab, at, {}));
    }
    ws->TotalEnemiesSpawned = n;
    ws->MakeEneiesAllowAttack();
    // The interface's clock would end the level after its time; the run measures a level in play.
    if (auto* gui = rt->find_of_type<game::InGameGUI>()) gui->time_remain = 1e9f;
    for (int i = 0; i < 120; ++i) rt->frame(1.0 / 60);  // settle
    auto rays = [&] {
        int total = 0, active = 0;
        for (auto& e : ws->EnemySpawned)
            if (e && e->active_in_hierarchy())
                if (auto* ai = e->get<fps::EnemyAI>(); ai && ai->enabled()) {
                    total += ai->rays_cast();
                    ++active;
                }
        return std::pair{total, active};
    };
    const int rays_before = rays().first;
    std::uint64_t allocations_before = bench::allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        timed_frame(*rt);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocations() - allocations_before) / double(frames);
    state.counters["enemies"] = double(rays().second);
    state.counters["rays/frame"] = double(rays().first - rays_before) / double(frames);
    state.counters["player_hp"] = gs->player_controller()->hit_points;
}
// Both sizes time the same minute of play after the settle, so their figures compare like with
// like (left to choose, the quicker size would time ten minutes, mostly of a wave at rest).
BENCHMARK(BM_LevelSceneFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3600);

// One whole level played by the bot through the menus: the tutorial (range 0) or level N of
// map 0, from the main menu to the results.
void BM_BotPlaysALevel(benchmark::State& state) {
    const int level = int(state.range(0));
    double game_seconds = 0;
    int kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = quiet_runtime();
        if (level > 0) {
            rt->prefs().set_int("TutFirstLevel", 1);
            rt->prefs().set_int("TutSecondLevel", 1);
            rt->prefs().set_int("levels_unlocked0", level);
            rt->prefs().set_int("MainTut", 1);  // a returning player: the row scrolls to the newest level
        }
        rt->prefs().set_int("PlayerConsent", 1);
        rt->scenes().load("main_menu");
        rt->frame(1.0 / 60);
        auto& director = game::autoplay_director::begin(1, [](const std::string&) {});
        engine::Ref<game::autoplay_director> d(&director);
        state.ResumeTiming();
        for (int f = 0; f < 60 * 60 * 20 && d && !d->finished(); ++f) {
            d->feed_input(rt->input());
            rt->frame(1.0 / 60);
        }
        state.PauseTiming();
        if (d && d->totals.played > 0) {
            game_seconds = d->last.seconds;
            kills = d->last.kills;
        }
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = game_seconds;
    state.counters["kills"] = kills;
}
BENCHMARK(BM_BotPlaysALevel)->Arg(0)->Arg(1)->Arg(12)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
