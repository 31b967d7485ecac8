// Waves: the distance band, the distinct draws, snipers, wave counting, attack permission,
// the tutorial stages and the data faults that must neither hang nor crash the level.

#include <optional>
#include <set>

#include "engine/render/effects.hpp"
#include "engine/ui/button.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

using Waves = LevelFixture;

// The spawn points of these tests differ in x, so x alone tells which point a soldier or an entry
// stands for.
float x_of(const Ref<GameObject>& o) { return o->transform().position().x; }

// How often the window was told to flash for the level's last kill.
int last_kill_flashes() {
    // The cursor starts at 0 on each call, so the result is a running total and not the number of
    // flashes since the last call.
    std::uint64_t cursor = 0;
    int n = 0;
    engine::effects().read(cursor, [&](const engine::Effect& e) { n += e.kind == engine::EffectKind::last_kill; });
    return n;
}

TEST_F(Waves, DistanceBandEdges) {
    struct Case {
        float min, max;
        std::vector<float> accepted;
    } cases[] = {
        {20, 0, {20, 60, 60.01f, 500}},  // no upper bound
        {20, 60, {20, 60}},       // both edges belong to the band
        {0, 19.99f, {19.99f}},
    };
    // The cases share one fixture, so the points are cleared and the wave count goes back to 0
    // each time; a spawn advances that count, and the next case would otherwise ask for a later
    // wave.
    for (const Case& c : cases) {
        starter->SpawningPoints.clear();
        points_at({19.99f, 20, 60, 60.01f, 500});
        level({{1, 0}}, c.min, c.max);
        ws->WaveSpawned = 0;
        ws->CheckDistanceAndSpawnEnemyNew(player);
        std::vector<float> got;
        for (auto& p : ws->SlectedPoints) got.push_back(x_of(p));
        // The whole list is compared, so the accepted points must also keep the order of the
        // array. The values are the same float literals on both sides, which makes exact equality
        // fit.
        EXPECT_EQ(got, c.accepted) << "band " << c.min << ".." << c.max;
    }
}

TEST_F(Waves, SoldiersStandOnDistinctQualifyingPoints) {
    struct Case {
        // The expected number is the smaller of asked and qualifying, except that a wave asking
        // for 0 still gets one soldier.
        int asked, qualifying, expected;
    } cases[] = {{5, 3, 3}, {5, 8, 5}, {0, 4, 1}, {8, 8, 8}};
    for (const Case& c : cases) {
        starter->SpawningPoints.clear();
        // The points run from x 30 to at most 37, all inside the 20 to 60 band. The one at 5 is
        // there to be refused.
        for (int i = 0; i < c.qualifying; ++i) points_at({30.0f + i});
        points_at({5});  // too near
        level({{c.asked, 0}}, 20, 60);
        ws->WaveSpawned = 0;
        ws->CheckDistanceAndSpawnEnemyNew(player);
        ASSERT_EQ(int(ws->EnemySpawned.size()), c.expected) << c.asked << " asked, " << c.qualifying << " qualify";
        std::set<float> places;
        // The set drops repeats, so its size equals the number of soldiers only if no two share a
        // point.
        for (auto& e : ws->EnemySpawned) places.insert(x_of(e));
        EXPECT_EQ(int(places.size()), c.expected);
        EXPECT_FALSE(places.count(5));
        EXPECT_EQ(ws->TotalEnemiesSpawned, c.expected);
        // With too few points there is nothing to draw: 5 asked and 3 qualifying gives 30, 31, 32.
        if (c.qualifying < c.asked) {  // every accepted point, in array order
            for (int i = 0; i < c.expected; ++i) EXPECT_EQ(x_of(ws->EnemySpawned[std::size_t(i)]), 30.0f + i);
        }
    }
}

TEST_F(Waves, SnipersTakeDistinctPostsAndCountWithTheWave) {
    points_at({30, 40, 50});
    sniper_posts(4);
    // The wave asks for no assault soldier but gets one all the same, so with the two snipers the
    // count is 3. The soldier comes first in the list.
    level({{0, 2}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);
    ASSERT_EQ(ws->EnemySpawned.size(), 3u);
    EXPECT_EQ(ws->TotalEnemiesSpawned, 3);
    EXPECT_TRUE(ws->EnemySpawned[0]->name().starts_with("assault_soldier"));
    EXPECT_TRUE(ws->EnemySpawned[1]->name().starts_with("sniper_soldier"));
    EXPECT_NE(ws->EnemySpawned[1]->transform().position(), ws->EnemySpawned[2]->transform().position());
    EXPECT_GE(ws->EnemySpawned[2]->transform().position().z, 100.0f);  // on a post
}

TEST_F(Waves, ThreeWaveLevelSpawnsEachWaveAroundThePlayerAndWinsOnTheLastDeath) {
    // From x 0 only -30 and 30 lie in the band; from 230 only 200 and 260 do, as 230 itself is no
    // distance away. Each wave of two thus has exactly two places, and wave 2 can't be placed
    // around the old position unnoticed.
    points_at({-100, -30, 30, 100, 200, 230, 260});
    level({{2, 0}, {2, 0}, {1, 0}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);
    frame();
    // The first wave waits for the start button.
    for (GameObject* e : alive_enemies()) EXPECT_FALSE(e->get<fps::EnemyAI>()->attack_allowed);

    // The move has to come before the second kill, because the next wave is spawned inside that
    // kill.
    player->transform().set_position({230, 0, 0});  // the player walked
    auto wave1 = alive_enemies();
    ASSERT_EQ(wave1.size(), 2u);
    kill(wave1[0]);
    // One of two is dead, so the wave is still going and no new one may start.
    EXPECT_EQ(ws->WaveSpawned, 1);
    kill(wave1[1]);
    // At once: wave 2 around the player's position now, allowed to attack.
    EXPECT_EQ(ws->WaveSpawned, 2);
    auto wave2 = alive_enemies();
    ASSERT_EQ(wave2.size(), 2u);
    for (GameObject* e : wave2) {
        float d = glm::distance(e->transform().position(), player->transform().position());
        EXPECT_TRUE(d >= 20 && d <= 60) << d;
        EXPECT_TRUE(e->get<fps::EnemyAI>()->attack_allowed);
    }
    kill(wave2[0]);
    kill(wave2[1]);
    auto wave3 = alive_enemies();
    ASSERT_EQ(wave3.size(), 1u);
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_EQ(last_kill_flashes(), 0) << "a wave's last death is not the level's";
    kill(wave3[0]);
    EXPECT_EQ(last_kill_flashes(), 1);
    // Won in the same moment, directly: no voice cue path, the announced-end flag stays off.
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
    EXPECT_FALSE(gm->is_game_ended());
    // 2 + 2 + 1 soldiers over the three waves.
    EXPECT_EQ(game::GameManager::soldier_killed, 5);
}

TEST_F(Waves, PauseWithdrawsAndResumeGivesBackThePermissionWhileHuntingStays) {
    rt.prefs().set_int("TutSecondLevel", 1);
    points_at({30, 40, 50});
    level({{3, 0}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);
    ws->MakeEneiesAllowAttack();
    kill(alive_enemies()[0]);  // dead entries stay in the list and are skipped
    ws->StopAllEnemies();
    // This goes over the whole list, the dead soldier included, so its entry must still lead to a
    // usable object.
    for (auto& e : ws->EnemySpawned) {
        EXPECT_FALSE(e->get<fps::EnemyAI>()->attack_allowed);
        EXPECT_TRUE(e->get<fps::EnemyAI>()->hunting);
    }
    ws->StartAllEnemies();
    for (GameObject* e : alive_enemies()) EXPECT_TRUE(e->get<fps::EnemyAI>()->attack_allowed);

    // Attacking ones are listed in spawn order; stopping the running enemies hides them all.
    ws->EnemySpawned[2]->get<fps::EnemyAI>()->attacking = true;
    ws->EnemySpawned[1]->get<fps::EnemyAI>()->attacking = true;
    auto attacking = ws->GiveAttackingEnemies();
    ASSERT_EQ(attacking.size(), 2u);
    EXPECT_EQ(attacking[0], ws->EnemySpawned[1]);
    ws->StopAllEnemiesRunning();
    for (auto& e : ws->EnemySpawned) EXPECT_FALSE(e->active_self());
}

TEST_F(Waves, TutorialShowsThreeStagesThenWins) {
    // Without this key the game counts as being in the tutorial; the later tests delete it for the
    // same reason.
    rt.prefs().delete_key("TutFirstLevel");
    level({{1, 0}, {1, 0}, {1, 0}}, 20, 60);
    auto at = [&](const char* name, Vec3 p) {
        GameObject& o = create_object(name);
        o.transform().set_position(p);
        return Ref<GameObject>(&o);
    };
    ws->FirstLevelPos = at("FirstLevelPos", {0, 0, 10});
    ws->FirstLevelAssaultPos = at("FirstLevelAssaultPos", {0, 0, 20});
    ws->FirstLevelSniperPos = at("FirstLevelSniperPos", {0, 5, 40});
    ws->WeaponSwitchAssaultTut = at("WeaponSwitchAssaultTut", {});
    ws->WeaponSwitchSniperTut = at("WeaponSwitchSniperTut", {});
    // Both hints start hidden, so an active one further down was shown by its stage.
    ws->WeaponSwitchAssaultTut->set_active(false);
    ws->WeaponSwitchSniperTut->set_active(false);

    ws->SpawnEnemyForFirstLevel();
    ASSERT_EQ(alive_enemies().size(), 1u);
    EXPECT_EQ(alive_enemies()[0]->transform().position().z, 10.0f);
    // The tutorial soldier stands in the scene but is not added to the count. Each death still
    // takes one off, which is how the three stages end at -1, -2 and -3.
    EXPECT_EQ(ws->TotalEnemiesSpawned, 0);
    // The next stage is set up inside the kill, so the new soldier can be looked up straight away
    // with no frame in between.
    kill(alive_enemies()[0]);
    // Assault stage: its soldier is watched by the starter and may attack at once.
    ASSERT_EQ(alive_enemies().size(), 1u);
    GameObject* assault = alive_enemies()[0];
    EXPECT_EQ(assault->transform().position().z, 20.0f);
    EXPECT_TRUE(ws->AssaultEnemySpawned);
    EXPECT_EQ(starter->EnemySpawned.get(), assault);
    EXPECT_TRUE(assault->get<fps::EnemyAI>()->attack_allowed);
    EXPECT_TRUE(ws->WeaponSwitchAssaultTut->active_self());
    kill(assault);
    ASSERT_EQ(alive_enemies().size(), 1u);
    GameObject* sniper = alive_enemies()[0];
    EXPECT_TRUE(sniper->name().starts_with("sniper_soldier"));
    EXPECT_TRUE(ws->SniperEnemySpawned);
    // The sniper stage has to take away the assault hint as well as show its own.
    EXPECT_FALSE(ws->WeaponSwitchAssaultTut->active_self());
    EXPECT_TRUE(ws->WeaponSwitchSniperTut->active_self());
    EXPECT_TRUE(hud->calls.empty());
    kill(sniper);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
    EXPECT_EQ(ws->TotalEnemiesSpawned, -3);  // each stage ended on a count at or below 0
}

TEST_F(Waves, TutorialHintStepsAreIgnoredAfterTheTutorial) {
    GameObject& panel = create_object("WeaponSwitchPanel");
    ws->WeaponSwitchPanel = panel;
    GameObject& knife = create_object("KillWithKnifeTut");
    ws->KillWithKnifeTut = knife;
    knife.set_active(false);
    // After the tutorial neither the weapon buttons nor the scope show a hint.
    ws->AssaultPressed();
    ws->ScopePressed();
    EXPECT_TRUE(panel.active_self());
    EXPECT_FALSE(knife.active_self());
    // In the tutorial both act.
    rt.prefs().delete_key("TutFirstLevel");
    // The same two calls as above now act, so the key is looked up at each press and not
    // remembered from the start.
    ws->AssaultPressed();
    ws->ScopePressed();
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(knife.active_self());
}

TEST_F(Waves, SwitchKeysAdvanceTheTutorialStepInViewAsItsButtonWould) {
    // Builds a button wired for clicks: with a slot it first tells the player to switch to that
    // gun, then it sends op to the wave system. The slot in the click list is what links a number
    // key to a weapon button.
    auto button = [&](const char* name, const char* op, std::optional<int> slot) {
        GameObject& o = create_object(name);
        auto& b = o.add<engine::Button>();
        if (slot) b.on_click.add(Ref<GameObject>(player), "switch_to", *slot);
        if (op) b.on_click.add(Ref<GameObject>(&ws->game_object()), op);
        return Ref<GameObject>(&o);
    };
    struct Case {
        const char* name;
        bool tutorial;
        bool switch_shown, assault_shown;
        // Slots count from 0, so key 1 is slot 0 and key 2 is slot 1.
        int key_slot;  // -1: Q
        bool assault_stage;
        const char* after;  // the hint that shows afterwards ("" for no change)
    } cases[] = {
        {"q_in_the_switch_step", true, true, false, -1, true, "KillWithAssaultTut"},
        {"2_in_the_switch_step", true, true, false, 1, true, "KillWithAssaultTut"},
        {"1_on_the_assault_button", true, false, true, 0, true, "JoyStickTut"},
        {"2_on_the_assault_button_picks_another_gun", true, false, true, 1, true, ""},
        {"q_with_no_step_in_view", true, false, false, -1, true, ""},
        {"after_the_tutorial", false, true, false, -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tutorial) rt.prefs().delete_key("TutFirstLevel");
        else rt.prefs().set_int("TutFirstLevel", 1);
        ws->AssaultEnemySpawned = c.assault_stage;
        ws->SniperEnemySpawned = false;
        // This button has no slot, so it stands for no particular gun. That is why both Q and 2
        // advance the switch step, while the assault button answers only to its own slot 0.
        ws->WeaponSwitchButton = button("WeaponSwitchButton", "SwitchButtonPressed", std::nullopt);
        ws->WeaponSwitchButton->set_active(c.switch_shown);
        Ref<GameObject> assault = button("AssaultWeaponButton", "AssaultPressed", 0);
        assault->set_active(c.assault_shown);
        ws->WeaponButtons = {assault};
        ws->WeaponButtonsToOffAtAssault = {};
        // Every case gets three new hidden hints, so one shown in an earlier case can't count for
        // a later one.
        for (auto* field : {&ws->KillWithAssaultTut, &ws->JoyStickTut, &ws->WeaponSwitchAssaultTut}) {
            *field = &create_object("hint");
            (*field)->set_active(false);
        }
        ws->SwitchKeyPressed(c.key_slot);
        const std::string after = c.after;
        // Both hints are checked against the one name, so the wrong hint showing fails as well as
        // the right one missing. An empty name expects both to stay hidden.
        EXPECT_EQ(ws->KillWithAssaultTut->active_self(), after == "KillWithAssaultTut");
        EXPECT_EQ(ws->JoyStickTut->active_self(), after == "JoyStickTut");
        if (after == "KillWithAssaultTut") {
            EXPECT_FALSE(ws->WeaponSwitchButton->active_self());
        }
    }
}

// --- data the draw could not cope with ---

TEST_F(Waves, NoPointInTheBandWidensToEveryPointAwayFromThePlayer) {
    // All three points are nearer than 20, and the first is where the player stands. Widening
    // leaves 5 and 8, just enough for the two soldiers asked for.
    points_at({0, 5, 8});
    level({{2, 0}, {1, 0}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);
    ASSERT_EQ(ws->EnemySpawned.size(), 2u);
    for (auto& e : ws->EnemySpawned) EXPECT_GT(x_of(e), 1.0f);
    // The fallback has to leave a trace in the log, so that the faulty level data can be found.
    EXPECT_TRUE(rt.log().contains("no spawn point of level 1 in its distance band"));
}

TEST_F(Waves, SnipersWithoutPostsAreSkippedAndTheWaveStillEnds) {
    points_at({30, 40});
    // One soldier and three snipers are asked for, but no posts are set up. The skipped snipers
    // must stay out of the count, or the single death below would leave three to wait for and the
    // level could not be won.
    level({{1, 3}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);
    ASSERT_EQ(ws->EnemySpawned.size(), 1u);
    EXPECT_TRUE(rt.log().contains("no sniper posts"));
    kill(alive_enemies()[0]);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
}

TEST_F(Waves, AListNamingOnePointTwiceCannotHangTheDraw) {
    points_at({30, 40});
    // The list now holds 30, 40 and 30 again, and three soldiers are asked for. A draw that
    // repeats until it has three different points would never end, so it has to settle for the two
    // there are.
    starter->SpawningPoints.push_back(starter->SpawningPoints[0]);
    level({{3, 0}}, 20, 60);
    ws->CheckDistanceAndSpawnEnemyNew(player);  // three accepted entries, two distinct points
    EXPECT_EQ(ws->EnemySpawned.size(), 2u);
}

TEST_F(Waves, SingleWaveVariantCountsFromItsOwnTable) {
    points_at({30, 40, 50, 55});
    level({{1, 0}}, 20, 60);
    // The table is indexed by the level number, so level 1 reads the second entry, 3. The wave
    // list above asks for one soldier, which shows that this variant does not use it.
    ws->EnemiesInThisLevel = {0, 3};
    ws->CheckDistanceAndSpawnEnemy(player);
    ASSERT_EQ(ws->TotalEnemiesSpawned, 3);
    // This variant leaves the wave count alone, so the win depends on the soldier count by itself.
    EXPECT_EQ(ws->WaveSpawned, 0);
    // The deaths are reported straight to the wave system, with no soldier killed: two of three
    // must not win, the third must.
    for (int i = 0; i < 2; ++i) ws->EnemyDied();
    EXPECT_TRUE(hud->calls.empty());
    ws->EnemyDied();
    EXPECT_EQ(hud->calls, std::vector<std::string>{"game_is_ended true"});
    ws->EnemyDied();  // a death counted again after the win flashes no second time
    EXPECT_EQ(last_kill_flashes(), 1);
}

}  // namespace
}  // namespace level_test
