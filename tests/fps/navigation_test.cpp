// The navigation mesh and the crowd: paths round props, solid props, soldiers that keep apart,
// take cover when hit and come at the player from the sides.

#include <cmath>

#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/layers.hpp"
#include "fps/player_controller.hpp"

namespace {

using engine::Vec3;
using fps_test::Arena;

float flat_distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether the segment a-b crosses the axis-aligned box (centre, size) in the ground plane.
bool crosses(Vec3 a, Vec3 b, Vec3 centre, Vec3 size) {
    for (int i = 0; i <= 100; ++i) {
        Vec3 p = glm::mix(a, b, float(i) / 100);
        if (std::abs(p.x - centre.x) < size.x / 2 && std::abs(p.z - centre.z) < size.z / 2) return true;
    }
    return false;
}

class NavigationTest : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        engine::prefs().set_int("TutFirstLevel", 1);
        rig = make_player();
        rig.controller->hit_points = rig.controller->max_hit_points = 1e9f;
    }
    fps::EnemyAI& hunter(Vec3 at, fps::Flank flank = fps::Flank::straight) {
        auto& ai = make_soldier(at);
        ai.attack_allowed = true;
        ai.hunting = true;
        ai.accuracy = 0;
        ai.flank = flank;
        return ai;
    }
    fps::PlayerRig rig;
};

TEST_F(NavigationTest, PathsLeadRoundPropsAndNeverThroughThem) {
    const Vec3 wall_at{0, 1.5f, 0}, wall_size{16, 3, 1};
    auto& nav = make_floor({{wall_at, wall_size}, {{25, 1.5f, 25}, {10, 3, 10}}});
    ASSERT_TRUE(nav.built()) << nav.error();
    EXPECT_GT(nav.polygon_count(), 0);

    std::vector<Vec3> corners;
    ASSERT_TRUE(nav.find_path({2, 0, -10}, {-1, 0, 10}, corners));
    ASSERT_GE(corners.size(), 3u);  // at least one turn at an end of the wall
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        EXPECT_FALSE(crosses(corners[i - 1], corners[i], wall_at, wall_size + Vec3(0.5f)))
            << "leg " << i << " cuts through the wall";
        length += glm::distance(corners[i - 1], corners[i]);
    }
    EXPECT_GT(length, 20.1f);  // the straight line is 20.2 long; round the wall is longer
    EXPECT_LT(length, 32.0f);  // but round its nearer end
    EXPECT_NEAR(flat_distance(corners.back(), {-1, 0, 10}), 0, 0.05f);

    struct Case {
        const char* what;
        Vec3 near;
        bool found;
        float height;  // of the point found
    } cases[] = {
        {"open ground", {30, 0, -30}, true, 0},
        {"the top of a platform", {25, 3, 25}, true, 3},
        {"off the floor", {80, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        Vec3 at;
        ASSERT_EQ(nav.nearest_point(c.near, at, {1, 1, 1}), c.found) << c.what;
        if (c.found) {
            EXPECT_NEAR(at.y, c.height, 0.25f) << c.what;
            EXPECT_LT(flat_distance(at, c.near), 0.01f) << c.what;
        }
    }
    // Props are solid: from the middle of the wall, the nearest walkable point is out beside it,
    // a soldier's width away from its face.
    Vec3 beside;
    ASSERT_TRUE(nav.nearest_point({3, 0.5f, 0}, beside, {1, 1, 1.5f}));
    EXPECT_GE(std::abs(beside.z), wall_size.z / 2 + 0.4f);
    // Nobody walks up the platform: its top is an island.
    EXPECT_FALSE(nav.find_path({10, 0, 10}, {25, 3, 25}, corners));
}

TEST_F(NavigationTest, AMapWithNothingToWalkOnIsRefusedAndItsSoldiersStand) {
    engine::GameObject& empty = engine::create_object("void");
    auto& nav = empty.add<fps::NavMesh>();
    empty.add<fps::Crowd>();
    EXPECT_FALSE(nav.built());
    EXPECT_NE(nav.error(), "");
    bool logged = false;
    for (const auto& line : engine::log().lines()) logged |= line.find("navigation mesh of 'void'") != std::string::npos;
    EXPECT_TRUE(logged);
    auto& ai = hunter({0, 0, 30});
    Vec3 at = ai.transform().position();
    run_seconds(2);
    EXPECT_EQ(ai.transform().position(), at);
}

TEST_F(NavigationTest, TheSameMapIsBuiltOnceARun) {
    auto& first = make_floor({{{5, 1, 5}, {2, 2, 2}}});
    EXPECT_FALSE(first.reused());
    auto& again = make_floor({{{5, 1, 5}, {2, 2, 2}}});
    EXPECT_TRUE(again.reused());
    auto& other = make_floor({{{6, 1, 5}, {2, 2, 2}}});
    EXPECT_FALSE(other.reused());
}

// A fresh run builds its maps afresh, unless something keeps the meshes across runs.
TEST(NavMeshKeeping, FreshRunsReuseMeshesOnlyWhileAKeeperLives) {
    auto fresh_run_reuses = [](float size) {
        engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
        engine::GameObject& floor = engine::create_object("floor");
        fps::build_obstacle({0, -0.5f, 0}, {size, 1, size}, {0.4f, 0.5f, 0.3f, 1}, &floor);
        auto& nav = floor.add<fps::NavMesh>();
        EXPECT_TRUE(nav.built()) << nav.error();
        return nav.reused();
    };
    EXPECT_FALSE(fresh_run_reuses(40));
    EXPECT_FALSE(fresh_run_reuses(40));
    {
        fps::KeepNavMeshes keep;
        EXPECT_FALSE(fresh_run_reuses(50));
        EXPECT_TRUE(fresh_run_reuses(50));
        {
            fps::KeepNavMeshes second;
        }
        EXPECT_TRUE(fresh_run_reuses(50));  // one keeper still lives
    }
    EXPECT_FALSE(fresh_run_reuses(50));
}

// Soldiers from both ends of a lane between two walls meet head on, while more close in on the
// player from the open side and two stand where they were placed, one on top of the other.
TEST_F(NavigationTest, TwoSoldiersNeverOverlap) {
    make_floor({{{-3, 1.5f, 20}, {1, 3, 24}}, {{3, 1.5f, 20}, {1, 3, 24}}});
    rig.root->transform().set_position({0, 0, 20});
    std::vector<fps::EnemyAI*> squad;
    for (int i = 0; i < 3; ++i) squad.push_back(&hunter({-1.5f + 1.5f * float(i), 0, 34}));
    for (int i = 0; i < 3; ++i) squad.push_back(&hunter({-1.5f + 1.5f * float(i), 0, 6}));
    for (int i = 0; i < 8; ++i) squad.push_back(&hunter({-12.0f + 3.0f * float(i), 0, 45}, fps::Flank::dealt));
    fps::SoldierDef sniper;
    sniper.kind = fps::SoldierKind::sniper;
    squad.push_back(&make_soldier({0, 0, 26}, sniper));
    squad.push_back(&hunter({0, 0, 26}));  // on the sniper's very spot
    squad.back()->hunting = false;         // a guard: he stands, but not on the sniper
    for (auto* s : squad) s->attack_distance = 2;  // all the way in
    const Vec3 post = squad[14]->transform().position();

    // Their bodies (hit boxes 0.35 m round) never touch; the crowd keeps them its radius apart,
    // give or take a few centimetres in a crush.
    const float body = 0.35f;
    float closest = 1e9f;
    int moved = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        frames(1);
        for (std::size_t i = 0; i < squad.size(); ++i)
            for (std::size_t j = i + 1; j < squad.size(); ++j) {
                float d = flat_distance(squad[i]->transform().position(), squad[j]->transform().position());
                closest = std::min(closest, d);
                ASSERT_GE(d, 2 * body) << "soldiers " << i << " and " << j << " overlap at frame " << f;
            }
    }
    EXPECT_GT(closest, squad[0]->radius * 2 - 0.1f);
    const Vec3 player = rig.root->transform().position();
    for (int i = 0; i < 14; ++i) moved += flat_distance(squad[std::size_t(i)]->transform().position(), player) < 8;
    EXPECT_GE(moved, 10);      // they did come, through the lane and round the walls
    EXPECT_LT(closest, 1.0f);  // and jostled
    EXPECT_EQ(squad[14]->transform().position(), post);  // the sniper held his post
}

TEST_F(NavigationTest, AHunterThatIsHitRunsBehindAPropAndComesOutLater) {
    const Vec3 crate_at{4, 1.25f, 14}, crate_size{2.5f, 2.5f, 2.5f};
    make_floor({{crate_at, crate_size}});
    auto& ai = hunter({6, 0, 12});
    ai.attack_distance = 30;  // it stands and shoots where it is
    ai.cover_seconds = 2;
    run_seconds(1);
    ASSERT_TRUE(ai.attacking);
    ai.game_object().get<fps::DamageReceiver>()->take_damage(10);
    EXPECT_TRUE(ai.taking_cover());
    bool ran = false;
    for (int f = 0; f < 60 * 3 && !ai.in_cover(); ++f) {
        frames(1);
        ran |= ai.state() == fps::SoldierState::run;
    }
    EXPECT_TRUE(ran);
    ASSERT_TRUE(ai.in_cover());
    // The crate is between him and the player now.
    Vec3 eye = ai.transform().position() + Vec3(0, fps::NavMesh::cover_eye_height, 0);
    Vec3 player = rig.controller->transform().position();
    fps::detail::RayHit hit;
    EXPECT_TRUE(fps::detail::raycast(eye, player - eye, glm::distance(eye, player), fps::world_mask, hit));
    EXPECT_LT(flat_distance(ai.transform().position(), crate_at), 3.0f);
    run_seconds(0.5);
    EXPECT_FALSE(ai.attacking);  // hidden, he cannot see the player to shoot
    run_seconds(2.5);
    EXPECT_FALSE(ai.taking_cover());  // time is up: back into the fight
    // Not again at once: another hit in the cool-down keeps him out.
    ai.game_object().get<fps::DamageReceiver>()->take_damage(10);
    EXPECT_FALSE(ai.taking_cover());
}

TEST_F(NavigationTest, NoCoverWithoutPermissionOrHunting) {
    make_floor({{{4, 1.25f, 14}, {2.5f, 2.5f, 2.5f}}});
    auto& guard = hunter({6, 0, 12});
    guard.hunting = false;
    auto& waiting = hunter({-6, 0, 12});
    waiting.attack_allowed = false;
    run_seconds(0.5);
    guard.game_object().get<fps::DamageReceiver>()->take_damage(10);
    waiting.game_object().get<fps::DamageReceiver>()->take_damage(10);
    EXPECT_FALSE(guard.taking_cover());
    EXPECT_FALSE(waiting.taking_cover());
}

TEST_F(NavigationTest, FlankersComeAtThePlayerFromBothSides) {
    make_floor();
    auto& left = hunter({-0.6f, 0, 40}, fps::Flank::left);
    auto& right = hunter({0.6f, 0, 40}, fps::Flank::right);
    left.attack_distance = right.attack_distance = 15;
    left.view_distance = right.view_distance = 15;  // they close in before they open fire
    run_seconds(12);
    Vec3 player = rig.root->transform().position();
    Vec3 a = left.transform().position() - player, b = right.transform().position() - player;
    a.y = b.y = 0;
    ASSERT_LT(glm::length(a), 15.5f);
    ASSERT_LT(glm::length(b), 15.5f);
    float angle = glm::degrees(std::acos(glm::dot(glm::normalize(a), glm::normalize(b))));
    EXPECT_GT(angle, 70.0f) << "from the same spot, they end up on either side of him";
    // Seen from the player facing them (+z), the left flanker is on his left.
    EXPECT_LT(a.x, b.x);
}

}  // namespace
