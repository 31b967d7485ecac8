// Player hit points, lives, damage scaling, healing, death and re-initialisation; the walker's
// speed adjustment.

#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace {

using fps_test::Arena;

using PlayerTest = Arena;

// The first player is made with neither key written by this test, so it shows the starting values
// of 100 and 3. No frame runs before the checks: make_player has to return with hit points and
// lives already set.
TEST_F(PlayerTest, HitPointsAndLivesComeFromTheStoreWhenTheLevelStarts) {
    auto rig = make_player();
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100);
    EXPECT_FLOAT_EQ(rig.controller->max_hit_points, 100);
    EXPECT_EQ(rig.controller->lives, 3);

    // Both keys are written before the second player is made, since that is when they are read.
    // 121 becomes the maximum as well as the current value.
    engine::prefs().set_float("PlayerArmour", 121);
    engine::prefs().set_int("PlayerLives", 5);
    auto second = make_player({5, 0, 0});
    EXPECT_FLOAT_EQ(second.controller->hit_points, 121);
    EXPECT_FLOAT_EQ(second.controller->max_hit_points, 121);
    EXPECT_EQ(second.controller->lives, 5);
}

// Works out the damage factor from what is left of 100. With the marker 40 costs 20, a factor of
// 0.5; without it 40 costs 10, a factor of 0.25. The last case, 400 x 0.25 = 100, lands exactly on
// zero, which must already count as dead.
TEST_F(PlayerTest, IncomingDamageIsScaledByTheTutorialMarker) {
    struct Case {
        bool marker;
        float damage;
        float left;
    };
    for (Case c : {Case{true, 40, 80}, Case{false, 40, 90}, Case{true, 10, 95}, Case{false, 400, 0}}) {
        SCOPED_TRACE(testing::Message() << "marker " << c.marker << " damage " << c.damage);
        // The store outlives a pass of the loop, so the marker set by the case before has to be
        // deleted, not just left unset.
        if (c.marker) engine::prefs().set_int("TutFirstLevel", 1);
        else engine::prefs().delete_key("TutFirstLevel");
        auto rig = make_player();
        rig.controller->take_damage(c.damage);
        EXPECT_FLOAT_EQ(rig.controller->hit_points, c.left);
        EXPECT_EQ(rig.controller->is_dead(), c.left <= 0);
    }
}

TEST_F(PlayerTest, DeathRunsTheHookOnceAndStopsThePlayerUntilReinitialised) {
    engine::prefs().set_int("TutFirstLevel", 1);
    auto rig = make_player();
    frames(2);
    int deaths = 0;
    // The hook captures the local counter by reference and is installed once. It survives
    // reinitialise, which is why the same counter can reach 2 at the end.
    rig.controller->on_death = [&] { ++deaths; };

    rig.controller->take_damage(150);
    rig.controller->take_damage(150);  // already dead: no second report
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(rig.controller->is_dead());
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 0);
    EXPECT_FALSE(rig.mouse_look->enabled());
    EXPECT_FALSE(rig.walker->enabled());
    rig.controller->heal(50, false);  // no healing the dead
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 0);

    // The game lowers lives itself; the controller only counts them.
    rig.controller->lives -= 1;
    // Hit points go back to the maximum, but the lowered lives count is kept: 3 - 1 = 2, not the
    // starting 3.
    rig.controller->reinitialise();
    EXPECT_FALSE(rig.controller->is_dead());
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100);
    EXPECT_EQ(rig.controller->lives, 2);
    EXPECT_TRUE(rig.walker->enabled());
    EXPECT_FALSE(rig.mouse_look->enabled());  // the respawn sequence turns looking back on

    // 250 counts as 125 with the marker set, so this one hit is enough to kill from 100.
    rig.controller->take_damage(250);
    EXPECT_EQ(deaths, 2);  // a new life, a new death
}

TEST_F(PlayerTest, HealStopsAtTheMaximumUnlessAllowedAbove) {
    engine::prefs().set_int("TutFirstLevel", 1);
    auto rig = make_player();
    // The marker halves the damage: 52 x 0.5 = 26.
    rig.controller->take_damage(52);  // 74 left
    EXPECT_FLOAT_EQ(rig.controller->health_percent(), 74);
    rig.controller->heal(50, false);
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100);
    // The capped heal turned 74 + 50 = 124 into 100. With the flag set the same amount goes on top
    // of the maximum, and max_hit_points no longer limits it.
    rig.controller->heal(50, true);
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 150);
}

// The expected speed is base x PlayerSen x (1 - weight / 100). Here that is 19 x 1 x 0.8 = 15.2,
// the weight of 20 coming from the one weapon in the definition.
TEST_F(PlayerTest, WalkerTakesTheAdjustedSpeedHalfASecondAfterTheRequest) {
    engine::prefs().set_float("PlayerSen", 1.0f);
    fps::PlayerDef def;
    def.weapons.resize(1);
    def.weapons[0].weight = 20;
    auto rig = make_player({}, def);
    frames(2);  // started: speed taken from the store at once
    EXPECT_FLOAT_EQ(rig.walker->speed, 19 * 1.0f * 0.8f);

    engine::prefs().set_float("PlayerSen", 0.5f);
    rig.walker->adjust_speed();
    frames(29);  // 0.483 s: not yet
    EXPECT_FLOAT_EQ(rig.walker->speed, 15.2f);
    // 31 frames since the request make 0.517 s, just past the half second.
    frames(2);
    EXPECT_FLOAT_EQ(rig.walker->speed, 7.6f);  // 19 x 0.5 x (1 - 20 / 100)

    // The base speed can come from the game.
    rig.walker->base_speed_source = [] { return 10.0f; };
    // Zero is taken as it stands and not replaced by a default: 10 x 0 x 0.8 = 0. The 0.6 s that
    // follow outlast the delay.
    engine::prefs().set_float("PlayerSen", 0.0f);
    rig.walker->adjust_speed();
    run_seconds(0.6);
    EXPECT_FLOAT_EQ(rig.walker->speed, 0);
}

TEST_F(PlayerTest, WalkerKeepsItsSpeedWithoutACurrentWeapon) {
    fps::PlayerDef def;
    def.weapons.resize(1);
    def.weapons[0].carried = false;
    auto rig = make_player({}, def);
    frames(2);
    // The rest of the test means something only with no current weapon, so a failure here ends it.
    // The weight in the speed formula comes from that weapon; without one the request leaves the 3
    // alone.
    ASSERT_EQ(rig.weapon_set->current_weapon(), nullptr);
    rig.walker->speed = 3;
    rig.walker->adjust_speed();
    run_seconds(1);
    EXPECT_FLOAT_EQ(rig.walker->speed, 3);
}

TEST_F(PlayerTest, WalkerMovesWithTheAxesRelativeToTheBodyAndStopsAtWalls) {
    auto rig = make_player();
    frames(2);
    // Set after the two start frames, because starting the walker writes its own speed from the
    // store over this field.
    rig.walker->speed = 6;
    rig.mouse_look->set_angles(90, 0);  // facing +X
    engine::input().set_axis("Vertical", 1);
    run_seconds(1);
    engine::Vec3 p = rig.root->transform().position();
    EXPECT_NEAR(p.x, 6, 0.15f);
    EXPECT_NEAR(p.z, 0, 1e-3f);

    // The player is at about x = 6 by now. Two more seconds at speed 6 would carry it to 18, so
    // ending one radius short of the face shows that the wall stopped it.
    fps::build_obstacle({10, 1, 0}, {1, 2, 6}, {1, 1, 1, 1});  // face at x = 9.5
    run_seconds(2);
    p = rig.root->transform().position();
    EXPECT_NEAR(p.x, 9.5f - rig.walker->radius, 0.05f);
    engine::input().set_axis("Vertical", 0);
}

TEST_F(PlayerTest, WalkerStandsOnTheGroundAndFallsOffItsEdge) {
    fps::build_obstacle({0, -0.5f, 0}, {4, 1, 4}, {1, 1, 1, 1});   // top at y = 0, x in -2..2
    fps::build_obstacle({0, -5.5f, 0}, {40, 1, 40}, {1, 1, 1, 1});  // lower floor, top at -5
    auto rig = make_player({0, 0, 0});
    frames(2);
    run_seconds(0.5);
    EXPECT_NEAR(rig.root->transform().position().y, 0, 1e-4f);
    // 4 x 1.5 s = 6 units, well past the edge at 2 and still above the lower floor, which reaches
    // 20. The second wait has no input and gives the 5 unit drop time to end.
    rig.walker->speed = 4;
    rig.walker->move_input = {1, 0};  // strafe right off the edge
    run_seconds(1.5);
    rig.walker->move_input = {0, 0};
    run_seconds(1.5);
    EXPECT_NEAR(rig.root->transform().position().y, -5, 1e-3f);
    EXPECT_TRUE(rig.walker->grounded());
}

TEST_F(PlayerTest, WeaponSlotIsKeptInTheStore) {
    auto rig = make_player();
    frames(1);
    EXPECT_EQ(engine::prefs().get_int("MyWeapon", -1), 0);  // written when missing
    EXPECT_EQ(rig.weapon_set->current_slot(), 0);

    // A successful switch does three things together: it stores the slot, hides the old gun's
    // object and shows the new one's.
    EXPECT_TRUE(rig.weapon_set->switch_to(1));
    EXPECT_EQ(engine::prefs().get_int("MyWeapon", -1), 1);
    EXPECT_FALSE(rig.weapons[0]->game_object().active_self());
    EXPECT_TRUE(rig.weapons[1]->game_object().active_self());

    rig.weapons[0]->carried = false;
    EXPECT_FALSE(rig.weapon_set->switch_to(0));  // not carried: nothing changes
    EXPECT_FALSE(rig.weapon_set->switch_to(7));
    EXPECT_EQ(rig.weapon_set->current_slot(), 1);
    rig.weapon_set->next_weapon();  // the only carried gun: stays
    EXPECT_EQ(rig.weapon_set->current_slot(), 1);

    // Start operation: guns reloaded, slot from the store.
    rig.weapons[0]->carried = true;
    rig.weapons[1]->rounds = 0;
    // Written straight to the store while slot 1 is current, so the two disagree until
    // start_weapons takes the stored slot. Gun 1 is refilled although it is no longer the current
    // one.
    engine::prefs().set_int("MyWeapon", 0);
    rig.weapon_set->start_weapons();
    EXPECT_EQ(rig.weapon_set->current_slot(), 0);
    EXPECT_EQ(rig.weapons[1]->rounds, rig.weapons[1]->magazine_size);

    // One frame with the key down moves on one slot, from 0 to 1, now that both guns are carried
    // again.
    engine::input().set_key(engine::Key::q, true);
    frames(1);
    engine::input().set_key(engine::Key::q, false);
    EXPECT_EQ(rig.weapon_set->current_slot(), 1);
}

}  // namespace
