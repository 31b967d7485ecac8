// A frame of the level scene "1" as the game builds it, with its interface (timer, counters,
// crosshair ray and auto-fire, radar, zoom control), 20 soldiers allowed to attack and an air
// strike running: the jet holding, flying and killing one soldier per 0.1 s. The wave is topped
// up to 20 and a new strike called (outside the timed part) whenever needed. The baseline is the
// same frame without a strike, so the figures show what the jet and its killing sequence cost.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/game_starter.hpp"
#include "game/level/store_item_controller.hpp"
#include "game/register_game.hpp"

namespace {

void level_frame(benchmark::State& state, bool with_air_strike) {
    auto rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{.log_echo = false});
    game::install_game(*rt);
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    rt->prefs().set_float("PlayerArmour", 1e9f);  // the player outlives the run
    rt->prefs().set_int("air_strike_count", 1000000);
    game::GameManager::level_no = 12;
    game::GameManager::MapSelected = 1;
    rt->scenes().load("1");
    rt->frame(1.0 / 60);
    rt->frame(1.0 / 60);
    auto* ws = rt->find_of_type<game::EnemyWaveSystem>();
    auto* gs = rt->find_of_type<game::game_starter>();
    auto* gui = rt->find_of_type<game::InGameGUI>();
    auto* items = rt->find_of_type<game::store_item_controller>();
    if (!ws || !gs || !gui || !items) {
        state.SkipWithError("the level scene was not built (is its content beside the program?)");
        return;
    }
    gs->start_the_game();
    for (auto& e : ws->EnemySpawned)
        if (e) engine::destroy(*e);
    rt->frame(1.0 / 60);
    ws->EnemySpawned.clear();
    gui->time_remain = 1e9f;  // the level does not run out during the run
    const int n = int(state.range(0));
    const auto& points = gs->SpawningPoints;
    int spawned = 0;
    // Soldiers outside the wave's books, so their deaths do not end the level.
    auto top_up = [&] {
        int living = 0;
        for (auto& e : ws->EnemySpawned)
            if (engine::GameObject* o = e.get(); o && !o->pending_destroy())
                if (auto* r = o->get<fps::DamageReceiver>(); r && !r->is_dead()) ++living;
        for (; living < n; ++living, ++spawned) {
            engine::GameObject* p = points[std::size_t(spawned) % points.size()].get();
            const float ring = float(spawned % 7);
            const engine::Vec3 at = p->transform().position() + engine::Vec3(std::cos(ring) * 2.5f, 0, std::sin(ring) * 2.5f);
            const auto& prefab = spawned % 5 == 4 ? ws->SniperEnemy[0] : ws->EnemyToSpawn[0];
            ws->EnemySpawned.emplace_back(&engine::instantiate(prefab, at, {}));
        }
        ws->MakeEneiesAllowAttack();
    };
    // The jet is held, so asking whether it still flies costs nothing in the timed part.
    engine::Ref<engine::GameObject> jet;
    auto jet_flying = [&] {
        engine::GameObject* j = jet.get();
        return j && !j->pending_destroy();
    };
    top_up();
    for (int i = 0; i < 60; ++i) rt->frame(1.0 / 60);  // settle
    std::uint64_t allocations = 0, strikes = 0, replaced = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        if ((with_air_strike && !jet_flying()) || frames % 120 == 0) {
            state.PauseTiming();
            if (with_air_strike && !jet_flying()) {
                items->bombard_enemies();
                jet = rt->find_active("jet(Clone)");
                ++strikes;
            }
            const std::size_t before = ws->EnemySpawned.size();
            top_up();
            replaced += ws->EnemySpawned.size() - before;  // soldiers killed since the last top-up
            rt->frame(1.0 / 60);  // the copies start outside the timed part
            state.ResumeTiming();
        }
        const std::uint64_t a = bench::allocations();
        rt->frame(1.0 / 60);
        allocations += bench::allocations() - a;
        ++frames;
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["strikes"] = double(strikes);
    state.counters["kills/s"] = double(replaced) / (double(frames) / 60.0);
}
void BM_LevelFrameWithHudAndAirStrike(benchmark::State& state) { level_frame(state, true); }
void BM_LevelFrameWithHudNoStrike(benchmark::State& state) { level_frame(state, false); }
BENCHMARK(BM_LevelFrameWithHudAndAirStrike)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameWithHudNoStrike)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
