// Components the scenes place, seen in their scenes: the frame-rate readout of debug builds
// (one for the whole process), the level's markers, and the rocket snipers of later levels.

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/player_controller.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/image.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/hud/scratch_effect.hpp"
#include "game/level/EnemyGizmo.hpp"
#include "game/level/EnemyWaveSystem.hpp"
#include "game/level/RocketMovementController.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/HUDFPS.hpp"
#include "game/level/draw_gizmos.hpp"
#include "game/level/game_starter.hpp"
#include "fps/damage_receiver.hpp"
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

// Level `level` on map 1, started, its first wave taken away.
struct LevelInPlay {
    game::EnemyWaveSystem* waves = nullptr;
    game::game_starter* starter = nullptr;
};
LevelInPlay start_level(Runtime& rt, int level) {
    rt.prefs().set_int("TutFirstLevel", 1);
    rt.prefs().set_int("TutSecondLevel", 1);
    rt.prefs().set_int("AutoShoot", 0);
    game::GameManager::level_no = level;
    game::GameManager::MapSelected = 1;
    rt.scenes().load("1");
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    LevelInPlay l{rt.find_of_type<game::EnemyWaveSystem>(), rt.find_of_type<game::game_starter>()};
    l.starter->start_the_game();
    for (auto& e : l.waves->EnemySpawned)
        if (e) engine::destroy(*e);
    rt.frame(1.0 / 60);
    l.waves->EnemySpawned.clear();
    return l;
}

TEST_F(PlacedComponents, SnipersOfLaterLevelsMayCarryALauncherWhoseRocketsBurstAtThePlayersFeet) {
    launch(false);
    // Levels before the tenth have riflemen only; from the tenth a sniper may carry a launcher.
    for (const int level : {9, 12}) {
        LevelInPlay l = start_level(*rt, level);
        EXPECT_EQ(l.waves->SniperEnemy.size(), level < 10 ? 1u : 2u) << level;
    }
    LevelInPlay l = start_level(*rt, 12);
    fps::PlayerController* pc = l.starter->player_controller();
    GameObject* player = rt->find_with_tag("Player");
    pc->hit_points = pc->max_hit_points = 1e6f;  // the sniper's own shots do not end the run
    const Vec3 feet = player->transform().position();
    const Vec3 ahead = feet + player->transform().forward() * 30.0f;
    GameObject& sniper = instantiate(l.waves->SniperEnemy[1], ahead, {});
    l.waves->EnemySpawned.emplace_back(&sniper);
    l.waves->TotalEnemiesSpawned = 1;
    l.waves->MakeEneiesAllowAttack();
    GameObject* launcher = sniper.transform().find("rocket_launcher");
    ASSERT_NE(launcher, nullptr);
    auto rocket = [&]() -> GameObject* {
        for (auto* r : rt->find_all_of_type<game::RocketMovementController>()) return &r->game_object();
        return nullptr;
    };
    int frames_to_launch = 0;
    while (!rocket() && frames_to_launch < 5 * 60) {
        frames(1);
        ++frames_to_launch;
    }
    ASSERT_NE(rocket(), nullptr) << "no rocket in 5 s";
    // The launcher is loaded 3 s after he may attack; he sees the player by then.
    EXPECT_NEAR(frames_to_launch, 3 * 60, 2);
    // Made at the launcher's tip, which by then faces the player; let go of at its first frame.
    EXPECT_NEAR(glm::dot(glm::normalize(launcher->transform().forward()), glm::normalize(feet - launcher->transform().position())), 1,
                0.01f);
    const Ref<GameObject> flying(rocket());
    EXPECT_EQ(flying->parent(), launcher->transform().find("tip"));
    frames(1);
    EXPECT_EQ(flying->parent(), nullptr);
    auto* gui = rt->find_of_type<game::InGameGUI>();
    ASSERT_TRUE(gui && gui->scrath_panel);
    EXPECT_FALSE(gui->scrath_panel->active_self());
    // 50 m/s over the 30 m: it bursts at the feet, 1.355 m below the player's eyes (and what
    // reaches the player is scaled as every hit on him is).
    float before = pc->hit_points;
    int flight = 0;
    while (flying && flight < 60) {
        before = pc->hit_points;
        frames(1);
        ++flight;
    }
    EXPECT_FALSE(flying);
    EXPECT_NEAR(flight, 36, 2);
    EXPECT_NEAR(before - pc->hit_points, 40 * (1 - 1.355f / 5) * fps::PlayerController::damage_factor(), 0.5f);
    EXPECT_TRUE(gui->scrath_panel->active_self());
    GameObject* blast = rt->find_path("rocket_blast(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(glm::distance(blast->transform().position(), feet), 0, 0.05f);
    const Ref<GameObject> scorch(blast);
    frames(5 * 60);
    EXPECT_TRUE(scorch);
    // The scratch on the view has been drawn in and stretched.
    auto* mark = gui->scrath_panel->get<game::scratch_effect>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FLOAT_EQ(mark->child_image->fill_amount(), 1);
    EXPECT_GE(gui->scrath_panel->transform().local_scale().x, 2.5f);
    frames(61);
    EXPECT_FALSE(scorch);
    // The next one comes 9 s after the first.
    const int since_launch = 1 + flight + 5 * 60 + 61;
    int more = 0;
    while (!rocket() && more < 5 * 60) {
        frames(1);
        ++more;
    }
    EXPECT_NEAR(since_launch + more, 9 * 60, 2);
    // Dead, he sends no more.
    sniper.get<fps::DamageReceiver>()->die();
    frames(15 * 60);
    EXPECT_EQ(rocket(), nullptr);
}

}  // namespace
