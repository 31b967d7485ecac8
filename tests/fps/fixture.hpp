#pragma once
// A runtime with an in-memory store, and helpers to build small arenas in code.

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime.hpp"
#include "fps/builders.hpp"
#include "fps/crowd.hpp"
#include "fps/nav_mesh.hpp"

namespace fps_test {

class Arena : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeConfig cfg;
        cfg.log_echo = false;
        rt = std::make_unique<engine::Runtime>(cfg);
    }
    void TearDown() override { rt.reset(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    // Frames until `seconds` of game time have passed (at time scale 1).
    void run_seconds(double seconds) { frames(int(seconds * 60 + 0.5)); }

    fps::PlayerRig make_player(engine::Vec3 at = {0, 0, 0}, const fps::PlayerDef& def = {}) {
        engine::GameObject& root = engine::create_object("Player");
        root.transform().set_position(at);
        return fps::build_player(root, def);
    }
    fps::EnemyAI& make_soldier(engine::Vec3 at, fps::SoldierDef def = {}) {
        engine::GameObject& g = engine::instantiate(fps::soldier_prefab(def), at, engine::Quat{1, 0, 0, 0});
        return *g.get<fps::EnemyAI>();
    }

    // A square floor `size` metres across with `props` (position, size) on it, and the
    // navigation mesh and crowd soldiers move with.
    struct Prop {
        engine::Vec3 position, size;
    };
    fps::NavMesh& make_floor(std::initializer_list<Prop> props = {}, float size = 120) {
        engine::GameObject& floor = engine::create_object("floor");
        fps::build_obstacle({0, -0.5f, 0}, {size, 1, size}, {0.4f, 0.5f, 0.3f, 1}, &floor);
        for (const Prop& p : props) fps::build_obstacle(p.position, p.size, {0.5f, 0.5f, 0.5f, 1}, &floor);
        auto& nav = floor.add<fps::NavMesh>();
        floor.add<fps::Crowd>();
        return nav;
    }

    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace fps_test
