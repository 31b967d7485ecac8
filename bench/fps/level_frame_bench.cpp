// A frame of a level arena: the player, N soldiers allowed to attack (sight rays, hunting along
// paths in a crowd, shooting back) among obstacles. Reports the time of one Runtime::frame(1/60).
// Beside it, the build of a map's navigation mesh.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "fps/builders.hpp"
#include "fps/crowd.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/nav_mesh.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"

namespace {

struct ArenaRun {
    std::unique_ptr<engine::Runtime> rt;
    fps::PlayerRig rig;
    std::vector<engine::Ref<fps::EnemyAI>> enemies;
    int sight_rays() const {
        int n = 0;
        for (auto& e : enemies)
            if (e) n += e->rays_cast();
        return n;
    }
};

std::unique_ptr<ArenaRun> make_arena(int enemies) {
    auto run = std::make_unique<ArenaRun>();
    engine::RuntimeConfig cfg;
    cfg.log_echo = false;
    run->rt = std::make_unique<engine::Runtime>(cfg);
    engine::prefs().set_int("TutFirstLevel", 1);
    engine::prefs().set_float("PlayerArmour", 1e9f);  // the player outlives the run
    run->rig = fps::build_player(engine::create_object("Player"), {});
    // Floor and a ring of cover, walked on through their navigation mesh.
    engine::GameObject& ground = engine::create_object("arena");
    fps::build_obstacle({0, -0.5f, 0}, {200, 1, 200}, {0.4f, 0.45f, 0.35f, 1}, &ground);
    for (int i = 0; i < 24; ++i) {
        float a = float(i) / 24 * 6.2831853f;
        fps::build_obstacle({std::cos(a) * 18, 1.2f, std::sin(a) * 18}, {3, 2.4f, 1}, {0.5f, 0.5f, 0.5f, 1}, &ground);
    }
    ground.add<fps::NavMesh>();
    ground.add<fps::Crowd>();
    engine::Prefab assault = fps::soldier_prefab({});
    fps::SoldierDef sd;
    sd.kind = fps::SoldierKind::sniper;
    engine::Prefab sniper = fps::soldier_prefab(sd);
    for (int i = 0; i < enemies; ++i) {
        float a = float(i) / float(enemies) * 6.2831853f;
        float r = 30 + float(i % 5) * 6;
        bool is_sniper = i % 5 == 4;
        auto& go = engine::instantiate(is_sniper ? sniper : assault, {std::cos(a) * r, 0, std::sin(a) * r}, {});
        auto* ai = go.get<fps::EnemyAI>();
        ai->attack_allowed = true;
        ai->hunting = true;
        ai->attack_distance = 10;
        run->enemies.push_back(*ai);
    }
    // Settle: every soldier started and on its way.
    for (int i = 0; i < 120; ++i) run->rt->frame(1.0 / 60);
    return run;
}

void BM_LevelFrame(benchmark::State& state) {
    auto run = make_arena(int(state.range(0)));
    int rays_before = run->sight_rays();
    std::uint64_t allocations_before = bench::allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        run->rt->frame(1.0 / 60);
        ++frames;
        // The player strafes so the soldiers keep re-aiming and re-checking.
        run->rig.walker->move_input = {std::sin(float(frames) * 0.01f), 0};
    }
    state.counters["allocs/frame"] = double(bench::allocations() - allocations_before) / double(frames);
    state.counters["enemies"] = double(state.range(0));
    state.counters["rays/frame"] = double(run->sight_rays() - rays_before) / double(frames);
    state.counters["player_hp"] = run->rig.controller->hit_points;
}
BENCHMARK(BM_LevelFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// The navigation mesh of a 200 m map with 30 props of crate, wall and tower sizes.
void BM_NavMeshBuild(benchmark::State& state) {
    engine::RuntimeConfig cfg;
    cfg.log_echo = false;
    engine::Runtime rt(cfg);
    engine::GameObject& map = engine::create_object("map");
    fps::build_obstacle({0, -0.5f, 0}, {200, 1, 200}, {0.4f, 0.45f, 0.35f, 1}, &map);
    for (int i = 0; i < 30; ++i) {
        float x = float((i * 37) % 160 - 80), z = float((i * 61) % 160 - 80);
        engine::Vec3 size = i % 3 == 0 ? engine::Vec3(1, 2.5f, 12) : i % 3 == 1 ? engine::Vec3(2.5f) : engine::Vec3(4, 7, 4);
        fps::build_obstacle({x, size.y / 2, z}, size, {0.5f, 0.5f, 0.5f, 1}, &map);
    }
    auto& nav = map.add<fps::NavMesh>();
    for (auto _ : state) {
        state.PauseTiming();
        engine::reset_statics();  // the run's cache of built meshes
        state.ResumeTiming();
        benchmark::DoNotOptimize(nav.build());
    }
    state.counters["polygons"] = nav.polygon_count();
    state.counters["cover_points"] = double(nav.cover_points().size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
