// Components the scenes place for the level designer and the developer, seen in their scenes:
// the frame-rate readout of debug builds (one for the whole process) and the level's markers.

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/level/EnemyGizmo.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/HUDFPS.hpp"
#include "game/level/draw_gizmos.hpp"
#include "game/level/game_starter.hpp"
#include "game/register_game.hpp"

namespace {

using namespace engine;

struct PlacedComponents : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    void launch(bool debug) {
        rt = std::make_unique<Runtime>(RuntimeConfig{.debug_build = debug, .log_echo = false});
        game::install_game(*rt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
};

TEST_F(PlacedComponents, TheFrameRateReadoutShowsInDebugBuildsOnlyAndIsOneObjectAcrossScenes) {
    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        launch(debug);
        rt->prefs().set_int("TutFirstLevel", 1);
        game::GameManager::level_no = 2;
        rt->scenes().load("main_menu");
        frames(2);
        GameObject* readout = rt->find_path("FrameRateCanvas");
        ASSERT_NE(readout, nullptr);
        const Ref<GameObject> kept(readout);
        // Each scene builds one; the first survives and the later copies remove themselves.
        for (const char* scene : {"1", "main_menu", "1", "main_menu"}) {
            rt->scenes().load(scene);
            frames(2);
            int readouts = 0;
            for (game::HUDFPS* h : rt->find_all_of_type<game::HUDFPS>()) {
                ++readouts;
                EXPECT_EQ(h->game_object().parent(), kept.get()) << scene;
            }
            EXPECT_EQ(readouts, 1) << scene;
        }
        ASSERT_TRUE(kept);
        auto* text = rt->find_path("FrameRateCanvas/HUDFPS")->get<Text>();
        // A second in the menu. (The level held the game still behind its start panel, and the
        // readout counts nothing then; its ways out set the pace back as this does.)
        rt->time().set_time_scale(1);
        frames(70);
        if (debug) {
            EXPECT_TRUE(text->enabled());
            EXPECT_EQ(text->text, "60.00 FPS");  // frames of 1/60 s at time scale 1
            EXPECT_EQ(text->color, Vec4(0, 1, 0, 1));
        } else {
            EXPECT_FALSE(text->enabled());
            EXPECT_EQ(text->text, "");
        }
        rt.reset();
    }
}

TEST_F(PlacedComponents, LevelMarkersStandOnEverySpawnPointPostAndTutorialPlaceAndDrawNothing) {
    launch(false);
    rt->prefs().set_int("TutFirstLevel", 1);
    game::GameManager::level_no = 2;
    rt->scenes().load("1");
    frames(1);
    int points = 0, posts = 0;
    auto* starter = rt->find_of_type<game::game_starter>();
    ASSERT_NE(starter, nullptr);
    ASSERT_EQ(starter->Environments.size(), 4u);
    for (const Ref<GameObject>& map : starter->Environments) {
        GameObject* env = map.get();
        ASSERT_NE(env, nullptr);
        for (GameObject* o : env->transform().children()) {
            const bool point = o->name().starts_with("SpawnPoint_"), post = o->name().starts_with("SniperPost_");
            if (!point && !post) continue;
            auto* marker = o->get<game::draw_gizmos>();
            ASSERT_NE(marker, nullptr) << o->name();
            EXPECT_EQ(marker->color, point ? Vec4(0.2f, 0.9f, 0.3f, 1) : Vec4(0.95f, 0.25f, 0.2f, 1)) << o->name();
            EXPECT_EQ(o->get<MeshRenderer>(), nullptr) << o->name();
            (point ? points : posts) += 1;
        }
    }
    EXPECT_GT(points, 0);
    EXPECT_GT(posts, 0);
    GameObject* waves = rt->find_path("EnemyWaveSystem");
    for (const char* place : {"FirstLevelPos", "FirstLevelAssaultPos", "FirstLevelSniperPos"}) {
        GameObject* o = waves->transform().find(place);
        ASSERT_NE(o, nullptr) << place;
        auto* marker = o->get<game::EnemyGizmo>();
        ASSERT_NE(marker, nullptr) << place;
        EXPECT_EQ(marker->WayPoints.get(), waves) << place;
    }
}

}  // namespace
