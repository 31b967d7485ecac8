// Components the scenes place, seen in their scenes: the frame-rate readout of debug builds
// (one for the whole process), the level's markers, the rocket snipers of later levels, and
// the menu's turning pictures and the drag hooks of its lists.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/rect_transform.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/iron_sights.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/image.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/button.hpp"
#include "game/frontend/LevelSelectionScroll.hpp"
#include "game/frontend/levelSelection_Scroll.hpp"
#include "game/frontend/Nl_DragObject.hpp"
#include "game/frontend/campaign_strip.hpp"
#include "game/frontend/ScrollRectSnap_CS.hpp"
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
    const Vec3 to_feet = glm::normalize(feet - launcher->transform().position());
    EXPECT_NEAR(glm::dot(glm::normalize(launcher->transform().forward()), to_feet), 1, 0.01f);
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
    // The scorch darkens as the fire dies: its tint rises to half black in about 0.7 s.
    auto* burn = blast->transform().find("scorch")->get<MeshRenderer>();
    const Vec4 fresh = burn->material.shown_color();
    EXPECT_EQ(fresh, burn->material.color);
    frames(60);
    EXPECT_NEAR(burn->material.get_color("_TintColor").w, 0.5f, 0.02f);
    EXPECT_NEAR(burn->material.shown_color().x, fresh.x * 0.5f, 0.01f);
    EXPECT_EQ(burn->material.shown_color().w, 1);
    frames(4 * 60);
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

TEST_F(PlacedComponents, DebugBuildsLayALooseCrateInEachMapThatAltAndTheRightButtonCarry) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        launch(debug);
        LevelInPlay l = start_level(*rt, 3);
        GameObject* map = l.starter->Environments[1].get();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->active_in_hierarchy());
        int crates = 0;
        for (const Ref<GameObject>& env : l.starter->Environments) crates += env->transform().find("drag_crate") != nullptr;
        if (!debug) {
            EXPECT_EQ(crates, 0) << "release builds have no loose crate";
            rt.reset();
            continue;
        }
        EXPECT_EQ(crates, 4);
        GameObject* crate = map->transform().find("drag_crate");
        auto* drag = crate->get<game::Nl_DragObject>();
        ASSERT_NE(drag, nullptr);
        GameObject* eye = rt->find_path("MainCamera");
        ASSERT_TRUE(eye && game::Nl_DragObject::Cam);
        EXPECT_EQ(game::Nl_DragObject::Cam.get(), eye->get<Camera>()) << "the drag aid looks through the player's camera";
        // The player stands on the first spawn point, looking at the crate 4 m ahead; the look
        // and the scope (the right button's own action) stay put while the mouse works the aid.
        GameObject* player = rt->find_with_tag("Player");
        player->transform().set_position(l.starter->EnvironmentsSPawningpoints[1].SpawiningPoints[0]->transform().position());
        player->transform().set_rotation(l.starter->EnvironmentsSPawningpoints[1].SpawiningPoints[0]->transform().rotation());
        for (auto* look : rt->find_all_of_type<fps::MouseLook>()) look->set_enabled(false);
        for (auto* sights : rt->find_all_of_type<fps::IronSights>()) sights->set_enabled(false);
        frames(30);
        const Vec3 rest = crate->transform().position();
        EXPECT_NEAR(rest.y, 0.4f, 0.05f) << "it rests on the ground";
        const Vec2 screen = rt->input().screen_size();
        const Vec3 on = game::Nl_DragObject::Cam->world_to_screen_point(rest, screen);
        ASSERT_GT(on.z, 0);
        const Vec2 over{on.x, on.y};
        rt->input().move_mouse(over);
        rt->input().press_mouse(1, over);  // without Alt: nothing
        frames(2);
        EXPECT_FALSE(drag->isTaken);
        rt->input().release_mouse(1, over);
        frames(2);
        rt->input().set_key(Key::left_alt, true);
        rt->input().press_mouse(1, over);
        frames(1);
        ASSERT_TRUE(drag->isTaken);
        EXPECT_FALSE(crate->get<Rigidbody>()->use_gravity());
        // Carried up and to the right with the pointer, at its distance from the camera.
        rt->input().set_key(Key::left_alt, false);
        rt->input().move_mouse(over + Vec2(120, 160));
        frames(10);
        const Vec3 held = crate->transform().position();
        EXPECT_GT(held.y, rest.y + 0.5f);
        EXPECT_NEAR(glm::distance(held, game::Nl_DragObject::Cam->transform().position()), drag->distanceZ, 0.3f);
        // Let go, it falls back to the ground.
        rt->input().release_mouse(1, over + Vec2(120, 160));
        frames(90);
        EXPECT_FALSE(drag->isTaken);
        EXPECT_NEAR(crate->transform().position().y, 0.4f, 0.05f);
        EXPECT_GT(glm::distance(crate->transform().position(), rest), 0.3f) << "it stays where it was carried";
        rt.reset();
    }
}

// Degrees an interface element is turned about z, and a model about y (from its forward axis).
float turned_about_z(const GameObject& o) {
    const Vec3 up = o.transform().rotation() * Vec3(0, 1, 0);
    return glm::degrees(std::atan2(-up.x, up.y));
}
float turned_about_y(const GameObject& o) {
    const Vec3 f = o.transform().rotation() * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

struct MenuInHand : PlacedComponents {
    void SetUp() override {
        launch(false);
        rt->prefs().set_int("MainTut", 1);
        rt->scenes().load("main_menu");
        frames(2);
    }
    GameObject& at(const char* path) {
        GameObject* o = rt->find_path(path);
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return *o;
    }
    Vec2 centre(const char* path) { return at(path).get<RectTransform>()->canvas_center(); }
    // A finger drag from `from` by `step` a frame for `moves` frames, then lifted; `during`
    // runs at the last move.
    void drag(Vec2 from, Vec2 step, int moves, const std::function<void()>& during = {}) {
        rt->input().set_touches({Touch{0, TouchPhase::began, from}});
        frames(1);
        Vec2 p = from;
        for (int i = 0; i < moves; ++i) {
            p += step;
            rt->input().set_touches({Touch{0, TouchPhase::moved, p}});
            frames(1);
        }
        if (during) during();
        rt->input().set_touches({Touch{0, TouchPhase::ended, p}});
        frames(1);
        rt->input().set_touches({});
        frames(1);
    }
};

TEST_F(MenuInHand, TheEmblemTurnsSlowlyAndTheLoadingRingFast) {
    GameObject& emblem = at("MenuCanvas/main_menu_panel/emblem");
    const float before = turned_about_z(emblem);
    frames(60);
    EXPECT_NEAR(turned_about_z(emblem) - before, 10, 0.2f);  // 10 degrees a second
    GameObject& ring = at("MenuCanvas/loading_panel/spinner");
    at("MenuCanvas/loading_panel").set_active(true);
    const float start = turned_about_z(ring);
    frames(6);  // 0.1 s at 1000 degrees a second
    EXPECT_NEAR(std::remainder(turned_about_z(ring) - start, 360.0f), 100, 1);
}

TEST_F(MenuInHand, ADragOverAGunsPictureTurnsItTenDegreesAStepEitherWay) {
    at("MenuCanvas/main_menu_panel").set_active(false);
    at("MenuCanvas/Weapon_Selection").set_active(true);
    frames(2);
    GameObject& picture = at("MenuCanvas/Weapon_Selection/gun_1/picture");
    ASSERT_TRUE(picture.active_in_hierarchy());
    const Vec2 on = centre("MenuCanvas/Weapon_Selection/gun_1/turntable");
    drag(on, {15, 0}, 4);
    const float right = turned_about_y(picture);
    const float steps = std::round(-right / 10);
    EXPECT_NEAR(right, -10 * steps, 0.01f) << "dragged right, it turns left in whole steps";
    EXPECT_GE(steps, 3);
    drag(on, {-15, 0}, 4);
    EXPECT_NEAR(turned_about_y(picture), 0, 0.01f) << "dragged back as far, it turns back as far";
}

TEST_F(MenuInHand, DraggingAListHoldsItsOwnMovementUntilLetGo) {
    // The store's offers: the snapping list leaves them be while they are dragged.
    at("MenuCanvas/main_menu_panel").set_active(false);
    at("MenuCanvas/store_panel").set_active(true);
    frames(2);
    auto* snap = at("MenuCanvas/store_panel").get<game::ScrollRectSnap_CS>();
    ASSERT_NE(snap, nullptr);
    bool held = false;
    drag(centre("MenuCanvas/store_panel/MyScrolletc"), {-40, 0}, 6, [&] { held = snap->dragging; });
    EXPECT_TRUE(held);
    EXPECT_FALSE(snap->dragging);
    // A level row scrolling itself to the newest level stops when the player drags it.
    rt->prefs().set_int("levels_unlocked0", 12);
    at("MenuCanvas/store_panel").set_active(false);
    at("MenuCanvas/level_selection_panel").set_active(true);
    GameObject& page = at("MenuCanvas/level_selection_panel/LevelPanel_0");
    page.set_active(true);
    frames(3);
    auto* scroller = page.get<game::LevelSelectionScroll>();
    ASSERT_TRUE(scroller->start);
    drag(centre("MenuCanvas/level_selection_panel/LevelPanel_0/level_row_0"), {-30, 0}, 3);
    EXPECT_FALSE(scroller->start);
}

// The map selection's campaign row: every level of the four maps, scrolled by itself until the
// newest open one meets the middle; marks show won, newest and shut levels, and an open one
// takes the player to its map's levels.
TEST_F(MenuInHand, TheCampaignRowScrollsToTheNewestLevelAndOpensItsMap) {
    struct Case {
        const char* what;
        int maps[4];  // "levels_unlocked0".."3"
        int newest;   // its mark, 0 for none (all open)
        int counter;  // "levels_unlocked" as stored, 0: as the maps' keys count it
    };
    const Case cases[] = {
        {"fresh", {1, 1, 1, 1}, 1, 0},
        {"map 0 won, three of map 1", {16, 4, 1, 1}, 19, 0},
        {"all won", {16, 16, 16, 16}, 0, 0},
        // A counter past any row (hand-edited): the row runs to its end, as with all won.
        {"counter out of range", {16, 16, 16, 16}, 0, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int opened = 1;
        for (int m = 0; m < 4; ++m) {
            rt->prefs().set_int("levels_unlocked" + std::to_string(m), c.maps[m]);
            opened += c.maps[m] - 1;
        }
        rt->prefs().set_int("levels_unlocked", c.counter ? c.counter : opened);
        at("MenuCanvas/main_menu_panel").set_active(false);
        GameObject& page = at("MenuCanvas/MapSelection");
        page.set_active(true);
        auto* row = at("MenuCanvas/MapSelection/campaign_row").get<game::levelSelection_Scroll>();
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < 600 && row->start; ++i) frames(1);
        frames(30);
        const Vec2 middle = centre("MenuCanvas/MapSelection/campaign_row");
        auto mark = [&](int k) -> GameObject& {
            return at(("MenuCanvas/MapSelection/campaign_row/Viewport/Content/campaign_" + std::to_string(k)).c_str());
        };
        for (int k = 1; k <= 60; ++k) {
            const int m = (k - 1) / 15, level = (k - 1) % 15 + 1;
            const bool reached = (m == 0 || c.maps[m] > 1 || c.maps[m - 1] > 15) && level <= c.maps[m];
            EXPECT_EQ(mark(k).get<Button>()->interactable(), reached) << k;
            const GameObject* glow = mark(k).transform().find("glow");
            EXPECT_EQ(glow && glow->active_self(), k == c.newest) << k;
        }
        if (c.newest) {
            EXPECT_FALSE(row->start) << "the newest mark met the middle";
            const float off = std::abs(mark(c.newest).get<RectTransform>()->canvas_center().x - middle.x);
            EXPECT_LT(off, 46) << "the newest mark stands in the middle";
            // The marks before it gave up their physics; leaving the page gives it back.
            if (c.newest > 1) {
                EXPECT_EQ(mark(c.newest - 1).get<BoxCollider2D>(), nullptr);
            }
        } else {
            EXPECT_TRUE(row->start) << "nothing to meet: it runs on to its end";
            EXPECT_LT(row->panel->anchored_position().x, -1500);
        }
        // A drag holds the row; let go, it is free again.
        bool held = false;
        drag(middle + Vec2(0, 0), {-20, 0}, 4, [&] { held = row->dragging; });
        EXPECT_TRUE(held);
        EXPECT_FALSE(row->dragging);
        // A tap on an open mark opens its map's levels.
        const int tap = c.newest ? c.newest : 47;
        const Vec2 on = mark(tap).get<RectTransform>()->canvas_center();
        rt->input().set_touches({Touch{0, TouchPhase::began, on}});
        frames(1);
        rt->input().set_touches({Touch{0, TouchPhase::ended, on}});
        frames(1);
        rt->input().set_touches({});
        frames(1);
        const int map = (tap - 1) / 15;
        EXPECT_FALSE(page.active_self());
        EXPECT_TRUE(at(("MenuCanvas/level_selection_panel/LevelPanel_" + std::to_string(map)).c_str()).active_self());
        EXPECT_EQ(game::GameManager::MapSelected, map);
        for (int k = 2; k <= 60; ++k) ASSERT_NE(mark(k).get<BoxCollider2D>(), nullptr) << k;
        at("MenuCanvas/level_selection_panel").set_active(false);
        at(("MenuCanvas/level_selection_panel/LevelPanel_" + std::to_string(map)).c_str()).set_active(false);
        at("MenuCanvas/main_menu_panel").set_active(true);
        frames(2);
    }
}

TEST_F(MenuInHand, AShutMarkOfTheCampaignRowOpensNothing) {
    rt->prefs().set_int("levels_unlocked0", 3);
    rt->prefs().set_int("levels_unlocked", 3);
    at("MenuCanvas/main_menu_panel").set_active(false);
    at("MenuCanvas/MapSelection").set_active(true);
    frames(2);
    // Map 1's first level: its map is shut, and the tap goes nowhere (nor does a press by name).
    GameObject& shut = at("MenuCanvas/MapSelection/campaign_row/Viewport/Content/campaign_16");
    EXPECT_FALSE(shut.get<Button>()->click());
    at("MenuCanvas/MapSelection/campaign_row").get<game::campaign_strip>()->open_map(1);
    frames(1);
    EXPECT_TRUE(at("MenuCanvas/MapSelection").active_self());
    EXPECT_FALSE(at("MenuCanvas/level_selection_panel").active_self());
}

}  // namespace
