// Soldiers: sight by distance and line of sight, permission to attack, hunting round obstacles,
// shooting back, snipers at their posts.

#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/hitbox.hpp"
#include "fps/player_controller.hpp"

namespace {

using fps_test::Arena;
using engine::Vec3;

class EnemyAITest : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        engine::prefs().set_int("TutFirstLevel", 1);
        rig = make_player();
    }
    fps::EnemyAI& soldier(Vec3 at, fps::SoldierDef def = {}) {
        auto& ai = make_soldier(at, def);
        return ai;
    }
    float flat_distance(fps::EnemyAI& ai) {
        Vec3 d = ai.transform().position() - rig.root->transform().position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    fps::PlayerRig rig;
};

TEST_F(EnemyAITest, FindsThePlayerOnlyWithinViewDistanceAndLineOfSight) {
    auto& open = soldier({0, 0, 30});
    auto& far = soldier({0, 0, -80});  // beyond the assault soldier's 60
    auto& behind_wall = soldier({30, 0, 0});
    fps::build_obstacle({15, 1.5f, 0}, {1, 3, 4}, {0.5f, 0.5f, 0.5f, 1});
    run_seconds(0.5);
    EXPECT_TRUE(open.enemy_found);
    EXPECT_TRUE(open.sees_player());
    EXPECT_FALSE(far.enemy_found);
    EXPECT_FALSE(behind_wall.enemy_found);

    // Stepping out from behind the wall: seen within a few frames, and found stays set.
    rig.root->transform().set_position({0, 0, 8});
    run_seconds(0.2);
    EXPECT_TRUE(behind_wall.enemy_found);
    rig.root->transform().set_position({0, 0, 0});
    run_seconds(0.2);
    EXPECT_FALSE(behind_wall.sees_player());
    EXPECT_TRUE(behind_wall.enemy_found);
}

TEST_F(EnemyAITest, SightRaysAreSpreadOverFrames) {
    std::vector<fps::EnemyAI*> squad;
    for (int i = 0; i < 12; ++i) squad.push_back(&soldier({float(i * 2 - 12), 0, 25}));
    frames(1);  // start
    int before = 0;
    for (auto* ai : squad) before += ai->rays_cast();
    frames(60);
    int rays = 0;
    for (auto* ai : squad) rays += ai->rays_cast() - 0;
    rays -= before;
    // One ray per soldier every sight_interval (6) frames: 12 x 10 in 60 frames.
    EXPECT_EQ(rays, 12 * 60 / 6);
}

TEST_F(EnemyAITest, ShootsOnlyWhileAllowedToAttack) {
    auto& ai = soldier({0, 0, 15});
    ai.accuracy = 1;
    ai.damage_per_shot = 20;
    ai.fire_interval = 0.5f;
    int shots = 0;
    ai.on_shot = [&](fps::EnemyAI&, bool hit) {
        ++shots;
        EXPECT_TRUE(hit);
    };
    run_seconds(3);
    EXPECT_TRUE(ai.enemy_found);
    EXPECT_FALSE(ai.attacking);
    EXPECT_EQ(shots, 0);
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100);

    ai.attack_allowed = true;
    run_seconds(2.1);
    EXPECT_TRUE(ai.attacking);
    EXPECT_GE(shots, 3);
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100 - shots * 20 * 0.5f);

    ai.attack_allowed = false;
    int held = shots;
    run_seconds(2);
    EXPECT_FALSE(ai.attacking);
    EXPECT_EQ(shots, held);
}

TEST_F(EnemyAITest, AccuracyDecidesHowManyShotsHit) {
    auto& ai = soldier({0, 0, 15});
    ai.attack_allowed = true;
    ai.accuracy = 0.3f;
    ai.damage_per_shot = 0.01f;
    ai.fire_interval = 0.1f;
    int shots = 0, hits = 0;
    ai.on_shot = [&](fps::EnemyAI&, bool hit) {
        ++shots;
        hits += hit;
    };
    run_seconds(60);
    ASSERT_GT(shots, 400);
    EXPECT_NEAR(double(hits) / shots, 0.3, 0.06);
}

TEST_F(EnemyAITest, AttackingFlagSurvivesThePermissionBeingWithdrawnAtTheKill) {
    // The level controller withdraws every permission in the death hook and then asks who was
    // attacking: the killer must still say so.
    auto& ai = soldier({0, 0, 15});
    ai.attack_allowed = true;
    ai.accuracy = 1;
    ai.damage_per_shot = 1000;
    bool attacking_at_death = false;
    rig.controller->on_death = [&] {
        ai.attack_allowed = false;
        attacking_at_death = ai.attacking;
    };
    run_seconds(3);
    EXPECT_TRUE(rig.controller->is_dead());
    EXPECT_TRUE(attacking_at_death);
    frames(1);
    EXPECT_FALSE(ai.attacking);
}

TEST_F(EnemyAITest, HuntersWalkRoundAnObstacleToThePlayerAndStopToShoot) {
    // The soldier starts in a pen open only on the far side from the player: the way to him
    // leads away first, out of the pen and round it.
    make_floor({{{0, 1.5f, 20}, {10, 3, 1}},      // the pen's wall towards the player
                {{-5, 1.5f, 24}, {1, 3, 9}},      // its sides
                {{5, 1.5f, 24}, {1, 3, 9}}});
    auto& ai = soldier({0, 0, 24});
    ai.attack_allowed = true;
    ai.hunting = true;
    ai.flank = fps::Flank::straight;
    ai.attack_distance = 12;
    ai.accuracy = 0;  // keep the player alive
    run_seconds(1);
    EXPECT_FALSE(ai.enemy_found);
    bool inside_a_wall = false;
    for (int i = 0; i < 60 * 20 && !(ai.attacking && flat_distance(ai) <= 12.5f); ++i) {
        frames(1);
        Vec3 p = ai.transform().position();
        inside_a_wall |= (std::abs(p.z - 20) < 0.5f && std::abs(p.x) < 5) ||
                         (std::abs(std::abs(p.x) - 5) < 0.5f && p.z > 19.5f && p.z < 28.5f);
    }
    EXPECT_TRUE(ai.enemy_found);
    EXPECT_TRUE(ai.attacking);
    EXPECT_LE(flat_distance(ai), 12.5f);
    EXPECT_FALSE(inside_a_wall);
    run_seconds(0.5);  // slows to a halt
    float d = flat_distance(ai);
    run_seconds(2);
    EXPECT_NEAR(flat_distance(ai), d, 0.01f);  // stands and shoots once in range
    // The hit box came along.
    EXPECT_NEAR(glm::length(ai.hitbox->transform().position() - ai.transform().position()), 0, 1e-4f);
}

TEST_F(EnemyAITest, NoHuntingWithoutPermissionAndSnipersKeepTheirPost) {
    fps::SoldierDef sniper_def;
    sniper_def.kind = fps::SoldierKind::sniper;
    auto& waiting = soldier({0, 0, 40});
    waiting.hunting = true;  // hunting, but not yet allowed to attack
    auto& sniper = soldier({20, 0, 100}, sniper_def);
    sniper.hunting = true;
    sniper.attack_allowed = true;
    Vec3 waiting_at = waiting.transform().position();
    Vec3 sniper_at = sniper.transform().position();
    run_seconds(3);
    EXPECT_EQ(waiting.transform().position(), waiting_at);
    EXPECT_EQ(sniper.transform().position(), sniper_at);
    EXPECT_TRUE(sniper.enemy_found);  // snipers see from far
    EXPECT_TRUE(sniper.attacking);
}

TEST_F(EnemyAITest, ADeadSoldierStopsAttacking) {
    auto& ai = soldier({0, 0, 15});
    ai.attack_allowed = true;
    run_seconds(0.5);
    ASSERT_TRUE(ai.attacking);
    ai.game_object().get<fps::DamageReceiver>()->take_damage(500);
    EXPECT_FALSE(ai.attacking);
    float hp = rig.controller->hit_points;
    run_seconds(3);
    EXPECT_FLOAT_EQ(rig.controller->hit_points, hp);
}

}  // namespace

namespace {

// What the soldier shows (for its animation) follows what it does: walking at its speed towards
// the player, aiming and firing once it stands in range, flinching when hit, lying dead.
TEST_F(EnemyAITest, StateAndVelocityFollowWhatTheSoldierDoes) {
    make_floor();
    auto& ai = soldier({0, 0, 30});
    ai.flank = fps::Flank::straight;
    ai.attack_distance = 10;
    ai.accuracy = 0;
    frames(2);
    EXPECT_EQ(ai.state(), fps::SoldierState::idle);  // not yet allowed to attack
    EXPECT_EQ(ai.velocity(), Vec3(0));
    ai.attack_allowed = true;
    ai.hunting = true;
    run_seconds(1);
    EXPECT_EQ(ai.state(), fps::SoldierState::walk);
    EXPECT_NEAR(glm::length(ai.velocity()), ai.move_speed, 0.05f);
    EXPECT_LT(ai.velocity().z, -3.0f);  // towards the player at the origin

    bool aimed = false, fired = false;
    for (int i = 0; i < 60 * 8 && !(aimed && fired); ++i) {
        frames(1);
        aimed |= ai.state() == fps::SoldierState::aim;
        fired |= ai.state() == fps::SoldierState::fire;
    }
    EXPECT_TRUE(aimed);
    EXPECT_TRUE(fired);
    run_seconds(0.5);
    EXPECT_EQ(ai.velocity(), Vec3(0));  // has come to a halt to shoot

    auto* body = ai.game_object().get<fps::DamageReceiver>();
    body->take_damage(10);
    EXPECT_EQ(ai.state(), fps::SoldierState::hit);
    run_seconds(1);
    EXPECT_NE(ai.state(), fps::SoldierState::hit);  // the flinch is short
    body->take_damage(500);
    EXPECT_EQ(ai.state(), fps::SoldierState::dead);
    run_seconds(1);
    EXPECT_EQ(ai.state(), fps::SoldierState::dead);
    EXPECT_NEAR(ai.state_seconds(), 1.0f, 0.02f);  // how far the fall has got
    EXPECT_EQ(ai.velocity(), Vec3(0));
}

}  // namespace
