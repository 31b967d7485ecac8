// Level start: environment and spawn, time scale 0 behind the start panel, the start button,
// the tutorial layouts and tracking, guns carried, the level-start interstitial.

#include <map>
#include <memory>

#include "fps/weapon.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/array_start_pos.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

struct AdsProbe : Component {
    std::vector<int> shown;
    void ShowInterstitial(int type) { shown.push_back(type); }
    const OpTable& operations() const override {
        static const OpTable t{{"ShowInterstitial", &AdsProbe::ShowInterstitial}};
        return t;
    }
};

// The pointers and the name map are empty until build has run. A test can still reach the runtime
// before that, which it needs to do to store its preferences.
struct LevelStart : ::testing::Test {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(RuntimeConfig{.log_echo = false});
    game::game_starter* gs = nullptr;
    game::EnemyWaveSystem* ws = nullptr;
    AdsProbe* ads = nullptr;
    std::map<std::string, Ref<GameObject>> o;  // the named scene objects

    // Registers the scene under "1", loads it and steps one frame. The start phase of the scene's
    // components is still to come in the frame after, and several tests depend on that gap.
    void build() {
        rt->scenes().add("1", [this] {
            GameObject& ads_obj = create_object("ads_obj");
            ads_obj.set_tag("ads_obj");
            ads = &ads_obj.add<AdsProbe>();
            // Creates an object and files it under its name, so that the tests can ask for it by
            // name. A name used twice would replace the earlier entry.
            auto obj = [&](const std::string& name, GameObject* parent = nullptr, bool active = true) -> GameObject& {
                GameObject& g = create_object(name, parent);
                g.set_active(active);
                o[name] = g;
                return g;
            };
            // The player starts switched off; that it is on after loading is the starter's doing,
            // and a test checks it.
            GameObject& player = obj("Player", nullptr, false);
            obj("FpsPlayer", &player);
            for (const char* n : {"FireButton", "JoyStick", "WeaponSwitchButton", "PauseButton", "ZoomButton", "JumpButton",
                                  "CrouchButton", "TutorialMian", "TutFirstLevel", "TutSecondLevel", "JoyStickPanel",
                                  "FirePanel", "ZoomTut", "GamePlayCanvas", "AutoShootImage"})
                obj(n);
            for (const char* n : {"TutorialMian", "TutFirstLevel", "TutSecondLevel", "JoyStickPanel", "FirePanel", "ZoomTut"})
                o[n]->set_active(false);  // the overlay's pages start hidden
            obj("start_panel", nullptr, false);
            GameObject& first = obj("FirstLevelPos");
            first.transform().set_position({0, 0, -60});
            GameObject& ws_obj = obj("EnemyWaveSystem");
            ws = &ws_obj.add<game::EnemyWaveSystem>();
            ws->EnemyToSpawn = {still_soldier("assault_soldier")};
            ws->SniperEnemy = {still_soldier("sniper_soldier")};
            // The lists are indexed by level number, so place 0 is a filler. Levels 1 and 2 each
            // get one wave of two assault soldiers.
            ws->MyLevels = {{}, {{{2, 0}}}, {{{2, 0}}}};
            ws->MinDistEnemiesFromPlayer = {0, 10, 10};
            ws->MaxDistEnemiesFromPlayer = {0, 0, 0};
            GameObject& enemy_first = obj("EnemyFirstLevelPos");
            // 30 units from the player's tutorial position at z = -60, which leaves the player a
            // stretch to walk before the next hint is due.
            enemy_first.transform().set_position({0, 0, -30});
            ws->FirstLevelPos = enemy_first;
            ws->Player = player;
            GameObject& starter = obj("game_starter");
            gs = &starter.add<game::game_starter>();
            ws->StarterScript = gs;
            ws->FireButton = o["FireButton"];
            gs->WaveSystem = ws;
            gs->Player = player;
            gs->FpsPlayer = o["FpsPlayer"];
            gs->FirstLevelPos = first;
            gs->start_panel = o["start_panel"];
            gs->GamePlayCanvas = o["GamePlayCanvas"];
            gs->AutoShootImage = o["AutoShootImage"];
            for (const char* n : {"FireButton", "JoyStick", "WeaponSwitchButton", "PauseButton", "ZoomButton", "JumpButton",
                                  "CrouchButton", "TutorialMian", "TutFirstLevel", "TutSecondLevel", "JoyStickPanel", "FirePanel",
                                  "ZoomTut"}) {
                // Binds to the starter's own field, so the assignment below writes into the
                // starter and not into a copy. A name without a branch of its own ends up at
                // ZoomTut, so a button added to the list needs its own branch as well.
                auto& field = std::string(n) == "FireButton"           ? gs->FireButton
                              : std::string(n) == "JoyStick"           ? gs->JoyStick
                              : std::string(n) == "WeaponSwitchButton" ? gs->WeaponSwitchButton
                              : std::string(n) == "PauseButton"        ? gs->PauseButton
                              : std::string(n) == "ZoomButton"         ? gs->ZoomButton
                              : std::string(n) == "JumpButton"         ? gs->JumpButton
                              : std::string(n) == "CrouchButton"       ? gs->CrouchButton
                              : std::string(n) == "TutorialMian"       ? gs->TutorialMian
                              : std::string(n) == "TutFirstLevel"      ? gs->TutFirstLevel
                              : std::string(n) == "TutSecondLevel"     ? gs->TutSecondLevel
                              : std::string(n) == "JoyStickPanel"      ? gs->JoyStickPanel
                              : std::string(n) == "FirePanel"          ? gs->FirePanel
                                                                       : gs->ZoomTut;
                field = o[n];
            }
            for (int m = 0; m < 4; ++m) {
                // The environments start hidden, so the one that is visible after loading is the
                // one the starter picked.
                GameObject& env = obj("Environment_" + std::to_string(m), nullptr, false);
                gs->Environments.emplace_back(&env);
                game::Env points;
                for (int i = 0; i < 3; ++i) {
                    GameObject& p = obj("env" + std::to_string(m) + "_point" + std::to_string(i), &env);
                    // Each point has a position of its own, and within a map a facing of its own:
                    // point 1 of map 2 stands at x = 230 and is turned by 90 degrees. A player put
                    // on the wrong point, or left unturned, is therefore noticed.
                    p.transform().set_position({100.0f * m + 30.0f * i, 0, 0});
                    p.transform().set_rotation(euler(0, 90.0f * i, 0));
                    points.SpawiningPoints.emplace_back(&p);
                }
                gs->EnvironmentsSPawningpoints.push_back(points);
            }
            for (int n = 0; n < 3; ++n) {
                // The guns hang under the player and are listed in order, so gun_2 is the one that
                // the "2weapon" preference refers to.
                GameObject& gun = obj("gun_" + std::to_string(n), &player);
                gs->WeaponsAvailable.emplace_back(&gun.add<fps::Weapon>());
            }
        });
        rt->scenes().load("1");
        rt->frame(1.0 / 60);  // built: awake and enable
    }
    GameObject* get(const std::string& name) { return o[name].get(); }
    bool shown(const std::string& name) { return get(name)->active_self(); }
    void frame() { rt->frame(1.0 / 60); }
};

TEST_F(LevelStart, ALaterLevelOnMapTwoWaitsBehindTheStartPanel) {
    rt->prefs().set_int("TutFirstLevel", 1);
    // Marks the gun at index 2 as owned; the other two have no preference and must not be carried.
    rt->prefs().set_int("2weapon", 1);
    game::GameManager::MapSelected = 2;
    game::GameManager::level_no = 2;
    build();
    EXPECT_TRUE(shown("Environment_2"));
    EXPECT_FALSE(shown("Environment_0"));
    ASSERT_EQ(gs->SpawningPoints.size(), 3u);
    // The starter keeps the index of the point it chose, so the test can follow any choice without
    // fixing which point it is.
    GameObject* point = gs->SpawningPoints[std::size_t(gs->PlayerSpawnedPoint)].get();
    EXPECT_EQ(point->parent(), get("Environment_2"));
    EXPECT_EQ(get("Player")->transform().position(), point->transform().position());
    // The dot product of two unit vectors is 1 when they point the same way, so this compares the
    // facing without comparing rotations.
    EXPECT_NEAR(glm::dot(get("Player")->transform().forward(), point->transform().forward()), 1.0f, 1e-5f);
    EXPECT_TRUE(shown("Player"));
    EXPECT_EQ(ws->WaveSpawned, 1);  // the first wave exists at once...
    EXPECT_EQ(rt->time().time_scale(), 0.0f);
    EXPECT_FALSE(shown("GamePlayCanvas"));
    EXPECT_TRUE(shown("start_panel"));
    EXPECT_FALSE(gs->WeaponsAvailable[0]->carried);
    EXPECT_FALSE(gs->WeaponsAvailable[1]->carried);
    EXPECT_TRUE(gs->WeaponsAvailable[2]->carried);

    frame();  // the scene starts: the interstitial is asked for, the player controller waits
    EXPECT_EQ(ads->shown, std::vector<int>{2});
    EXPECT_FALSE(shown("FpsPlayer"));
    // The frames go on while time scale is 0, so an unchanged game time after 60 of them shows
    // that the clock stands still and not the loop.
    const double game_time = rt->time().time();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(rt->time().time(), game_time);  // nothing timed moves
    for (auto& e : ws->EnemySpawned) EXPECT_FALSE(e->get<fps::EnemyAI>()->attack_allowed);  // ...standing still

    // The press has to undo the whole waiting state at once: time, canvas, panel, player
    // controller and the enemies' permission to attack are checked with no frame in between.
    gs->start_the_game();
    EXPECT_EQ(rt->time().time_scale(), 1.0f);
    EXPECT_TRUE(shown("GamePlayCanvas"));
    EXPECT_FALSE(shown("start_panel"));
    EXPECT_TRUE(shown("FpsPlayer"));
    EXPECT_TRUE(shown("TutSecondLevel"));  // the second tutorial page is still due
    EXPECT_TRUE(shown("WeaponSwitchButton"));
    EXPECT_FALSE(shown("FireButton"));
    for (auto& e : ws->EnemySpawned) EXPECT_TRUE(e->get<fps::EnemyAI>()->attack_allowed);

    // A second press does nothing; a weapon switch brings every control back.
    rt->time().set_time_scale(0.5f);
    // 0.5 is a value the first press would not leave behind; a press that took effect again would
    // set it back to 1.
    gs->start_the_game();
    EXPECT_EQ(rt->time().time_scale(), 0.5f);
    gs->WeaponSitched();
    for (const char* n : {"FireButton", "JoyStick", "WeaponSwitchButton", "PauseButton", "ZoomButton", "JumpButton", "CrouchButton"})
        EXPECT_TRUE(shown(n)) << n;
    EXPECT_FALSE(shown("TutorialMian"));
}

// With both tutorial pages marked as done, the start button must leave the overlay closed, and the
// ads object must not have been called.
TEST_F(LevelStart, LevelOneAfterTheTutorialAsksForNoInterstitial) {
    rt->prefs().set_int("TutFirstLevel", 1);
    rt->prefs().set_int("TutSecondLevel", 1);
    build();
    frame();
    EXPECT_TRUE(ads->shown.empty());
    gs->start_the_game();
    EXPECT_FALSE(shown("TutorialMian"));  // no tutorial page is due any more
}

TEST_F(LevelStart, TheFirstLevelEverIsTheTutorialOnEnvironmentZero) {
    // Map 3 is chosen on purpose: with no tutorial preference stored, the tutorial has to ignore
    // the choice and use environment 0.
    game::GameManager::MapSelected = 3;
    build();
    EXPECT_TRUE(shown("Environment_0"));
    EXPECT_FALSE(shown("Environment_3"));
    EXPECT_EQ(get("Player")->transform().position(), get("FirstLevelPos")->transform().position());
    EXPECT_FALSE(shown("AutoShootImage"));
    // The wave table asks for two soldiers on level 1, yet the tutorial must bring a single one.
    ASSERT_EQ(ws->EnemySpawned.size(), 1u);
    GameObject* enemy = ws->EnemySpawned[0].get();
    frame();
    gs->start_the_game();
    EXPECT_TRUE(shown("TutorialMian"));
    EXPECT_TRUE(shown("TutFirstLevel"));
    EXPECT_TRUE(shown("JoyStickPanel"));
    EXPECT_TRUE(shown("JoyStick"));
    for (const char* n : {"FireButton", "WeaponSwitchButton", "PauseButton", "ZoomButton", "JumpButton", "CrouchButton",
                          "TutSecondLevel", "FirePanel"})
        EXPECT_FALSE(shown(n)) << n;
    // From here on the starter watches this enemy, and its distance or its sight of the player
    // decides the next hint.
    EXPECT_EQ(gs->EnemySpawned.get(), enemy);
    EXPECT_TRUE(enemy->get<fps::EnemyAI>()->attack_allowed);

    // Walking up to the enemy teaches firing next.
    frame();
    EXPECT_FALSE(shown("FirePanel"));
    get("FpsPlayer")->transform().set_position(enemy->transform().position() + Vec3(0, 0, -7.9f));
    // The player controller now stands 7.9 units from the enemy, which is close enough for the
    // fire hint; where it stood before was not.
    frame();
    EXPECT_FALSE(shown("JoyStickPanel"));
    EXPECT_TRUE(shown("FirePanel"));
    EXPECT_TRUE(shown("FireButton"));
    // Letting go of the enemy ends the tracking, so the step from moving to firing is taken once.
    EXPECT_FALSE(gs->EnemySpawned);
    // No switch back to the full controls during the tutorial.
    gs->WeaponSitched();
    EXPECT_TRUE(shown("TutorialMian"));
}

TEST_F(LevelStart, TheSniperStageTeachesTheScopeOnceTheSniperHasSeenThePlayer) {
    build();
    frame();
    gs->start_the_game();
    // The sniper stage is set up by hand: the flag is raised and the tutorial's soldier takes the
    // sniper's part, so no earlier enemy has to be killed first.
    ws->SniperEnemySpawned = true;
    GameObject* sniper = ws->EnemySpawned[0].get();
    gs->EnemySpawned = sniper;
    frame();
    EXPECT_FALSE(shown("ZoomTut"));
    get("ZoomTut")->set_active(false);
    get("ZoomButton")->set_active(false);
    // Being seen is what triggers this hint, not coming near: the player has not moved since the
    // check above, and the fire panel must stay closed.
    sniper->get<fps::EnemyAI>()->enemy_found = true;
    frame();
    EXPECT_TRUE(shown("ZoomTut"));
    EXPECT_TRUE(shown("ZoomButton"));
    EXPECT_FALSE(shown("FirePanel"));
    EXPECT_FALSE(gs->EnemySpawned);
    // The scope press (the iron sights' frame hook) hides the hint and brings the fire button.
    ws->ScopePressed();
    EXPECT_FALSE(shown("ZoomTut"));
    EXPECT_TRUE(shown("FireButton"));
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {
// In the test on map two, the frame after build switches FpsPlayer off to wait for the button.
// When the button comes before that frame, the start phase must not switch it off again.
TEST_F(LevelStart, StartPressedInTheFirstFrameKeepsThePlayerOn) {
    rt->prefs().set_int("TutFirstLevel", 1);
    build();
    gs->start_the_game();  // input comes before the start phase of the scene's first frame
    frame();
    EXPECT_TRUE(shown("FpsPlayer"));
}
}  // namespace
}  // namespace level_test


namespace level_test {
namespace {
TEST(ArrayStartPos, PlacesThePlayerAndBringsTheEscortOnePerFrame) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& player = create_object("Player");
    player.set_tag("Player");
    GameObject& start = create_object("player_start_pos");
    start.transform().set_position({5, 0, 7});
    int made = 0;
    // The prefab does no more than count its copies, which is enough to see how many of the escort
    // came and in which frame.
    Prefab person("gentle_man", [&made](GameObject&) { ++made; });
    std::vector<Ref<GameObject>> places;
    for (int i = 0; i < 2; ++i) places.emplace_back(&create_object("escort_" + std::to_string(i)));

    GameObject& holder = create_object("array_start_pos");
    // Kept inactive while its fields are filled in, because switching it on already places the
    // player. Activated earlier, it would have no start position to use.
    holder.set_active(false);
    auto& a = holder.add<game::array_start_pos>();
    a.player_start_pos = start;
    a.is_escape_mission = true;
    a.gentle_man = person;
    a.gentle_man_pos_escape_mission = places;
    a.spwan_gentle_man_escape_mission = 3;  // one more than there are places
    holder.set_active(true);
    // The player is moved by the activation itself, before any frame has run.
    EXPECT_EQ(player.transform().position(), Vec3(5, 0, 7));
    rt.frame(1.0 / 60);
    // Being an escape mission is not enough to bring the escort; it waits for spawn_gentle_man.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(game::InGameGUI::agent_arrive_or_not);
    a.spawn_gentle_man();
    EXPECT_TRUE(game::InGameGUI::agent_arrive_or_not);  // the interface's flag, set at once
    rt.frame(1.0 / 60);
    EXPECT_EQ(made, 1);
    rt.frame(1.0 / 60);
    EXPECT_EQ(made, 2);
    // Three were asked for but there are two places, so it must stop at two. Five spare frames
    // would show a third, and yes_spawn has to be down again by then.
    for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(a.yes_spawn);
}
}  // namespace
}  // namespace level_test
