// Air strike, medic kit and rockets.

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.hpp"
#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/explosive.hpp"
#include "fps/player_controller.hpp"
#include "game/level/RocketMovementController.hpp"
#include "game/level/air_strike_movement.hpp"
#include "game/level/store_item_controller.hpp"

namespace {

using namespace engine;

// Plays the store's combat aids and the rocket in a small world stepped at 1/60 s, and checks what
// they leave behind: stored counts, hit points, dead soldiers and removed objects. The fixture
// hands the store controller a player, a message panel and a jet prefab; a test then presses a
// button method and steps frames until the effect is due. The stored counts and the controller's
// own values are separate, so a test that writes a count calls calculate_variable_values before
// relying on it. The jet test without a player and the rocket test build their own runtime,
// because the fixture brings a player along.
struct CombatAids : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* player = nullptr;
    fps::PlayerController* pc = nullptr;
    game::store_item_controller* items = nullptr;
    GameObject* panel = nullptr;

    void SetUp() override {
        Runtime::Construction scope(rt);
        player = &create_object("Player");
        player->set_tag("Player");
        player->transform().set_position({5, 0, 5});
        pc = &create_object("FpsPlayer", player).add<fps::PlayerController>();
        panel = &create_object("MedicMessagePanel");
        // The panel has to start hidden: the medic kit test reads an active panel as proof that
        // the kit was refused, and its first cases expect it still off.
        panel->set_active(false);
        GameObject& o = create_object("store_item_controller");
        o.set_tag("store_item_controller");
        items = &o.add<game::store_item_controller>();
        items->player = player;
        items->MedicMessagePanel = panel;
        // The jet carries nothing but its movement, which is enough to place it, fly it and kill.
        // Its instance is looked up as "jet(Clone)".
        items->jet = Prefab("jet", [](GameObject& root) { root.add<game::air_strike_movement>(); });
    }
    GameObject& soldier(const std::string& name) {
        GameObject& s = create_object(name);
        // The air strike test goes on reading soldiers through plain pointers after they die, so
        // the objects must outlast their death.
        s.add<fps::DamageReceiver>().corpse_seconds = 0;
        return s;
    }
    // The frame counts in the tests rest on this step: 6 frames are 0.1 s, 120 frames are 2 s.
    void frame() { rt.frame(1.0 / 60); }
};

TEST_F(CombatAids, MissingCountsAreWrittenAndPushed) {
    frame();
    EXPECT_EQ(rt.prefs().get_int("air_strike_count"), 1);
    EXPECT_EQ(rt.prefs().get_int("medic_pack_count"), 1);
    // With -1 as the fallback, a result of 0 proves that the key was really written; the plain
    // default could not tell the two apart.
    EXPECT_EQ(rt.prefs().get_int("shield_count", -1), 0);
    rt.prefs().set_int("air_strike_count", 0);
    items->consume_air_strike();
    items->calculate_variable_values();
    items->consume_air_strike();  // at 0 the stored count stays 0
    EXPECT_EQ(rt.prefs().get_int("air_strike_count"), 0);
}

TEST_F(CombatAids, MedicKitHealsOnlyBelowThreeQuartersHealth) {
    // The kit adds 50 and stops at the maximum: 40 becomes 90, while 74 would reach 124 and is cut
    // to 100. The limit itself is refused, since 75 of 100 is not below three quarters.
    struct Case {
        float hit_points;
        bool used;
        float after;
    } cases[] = {{74, true, 100}, {40, true, 90}, {75, false, 75}, {100, false, 100}};
    frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit_points);
        // A used kit takes one from the store, so each case starts again from 3, and the
        // controller has to read the new count before the button is pressed.
        rt.prefs().set_int("medic_pack_count", 3);
        items->calculate_variable_values();
        pc->max_hit_points = 100;
        pc->hit_points = c.hit_points;
        items->use_medic_kit();
        EXPECT_FLOAT_EQ(pc->hit_points, c.after);
        EXPECT_EQ(rt.prefs().get_int("medic_pack_count"), c.used ? 2 : 3);
        EXPECT_EQ(panel->active_self(), !c.used);
        if (!c.used) {
            // 119 frames are 1.98 s, just short of the 2 s. The two frames after them pass the
            // mark with one to spare for rounding.
            for (int i = 0; i < 119; ++i) frame();
            EXPECT_TRUE(panel->active_self());
            frame();
            frame();
            EXPECT_FALSE(panel->active_self());  // shown for 2 s
        }
    }
}

TEST_F(CombatAids, AirStrikeKillsThoseThereAtItsStartOnePerTenthOfASecond) {
    std::vector<GameObject*> wave;
    // These four exist before the button is pressed, which makes them the strike's targets; the
    // soldier added later must not join them.
    for (int i = 0; i < 4; ++i) wave.push_back(&soldier("soldier_" + std::to_string(i)));
    frame();
    items->bombard_enemies();
    // The count had been filled in as 1 by the first frame, so a single strike uses it up.
    EXPECT_EQ(rt.prefs().get_int("air_strike_count"), 0);
    auto dead = [&] {
        int n = 0;
        for (auto* s : wave) n += s->get<fps::DamageReceiver>()->is_dead();
        return n;
    };
    GameObject* jet = rt.find_active("jet(Clone)");
    ASSERT_NE(jet, nullptr);
    // The hold: 1.5 s at the start point, 50 units behind the player, facing it.
    int frames = 0;
    // The limit of 200 frames ends the loop if no kill ever comes; the count check below then
    // fails instead of the test hanging.
    while (dead() == 0 && frames < 200) {
        frame();
        ++frames;
    }
    // The jet starts in the frame after the button; 1.5 s (90 frames) later its deferred call lets it fly,
    // and the first kill comes in its first frame of flight.
    EXPECT_EQ(frames, 92);
    EXPECT_EQ(dead(), 1);
    // Added after the first kill, while three of the four targets are still alive, so a strike
    // that searched again for soldiers would find this one too.
    GameObject& latecomer = soldier("next_wave");
    std::vector<int> kills_at;
    // Frame 0 is the frame of the first kill, so the other three fall at 6, 12 and 18. Running on
    // to 30 leaves room for a kill at 24, which would betray that the latecomer was taken as a
    // fifth target.
    for (int f = 1; f <= 30; ++f) {
        const int before = dead();
        frame();
        if (dead() > before) kills_at.push_back(f);
    }
    EXPECT_EQ(kills_at, (std::vector<int>{6, 12, 18}));  // every 0.1 s of game time
    EXPECT_FALSE(latecomer.get<fps::DamageReceiver>()->is_dead());
    EXPECT_NE(rt.find_active("jet(Clone)"), nullptr);
    // 92 and 30 frames have passed, about 2 s; 360 more make 482 frames, or 8.03 s, just past the
    // jet's lifetime.
    for (int f = 0; f < 6 * 60; ++f) frame();
    EXPECT_EQ(rt.find_active("jet(Clone)"), nullptr);  // gone 8 s after it appeared
}

TEST_F(CombatAids, JetFliesFromBehindThePlayerAtTheStatedSpeed) {
    frame();
    items->bombard_enemies();
    GameObject* jet = rt.find_active("jet(Clone)");
    ASSERT_NE(jet, nullptr);
    frame();  // the jet starts: placed behind the player
    auto* m = jet->get<game::air_strike_movement>();
    EXPECT_NEAR(glm::length(m->start_pos - player->transform().position()), 50, 1e-3);
    EXPECT_NEAR(glm::length(m->final_pos - player->transform().position()), 150, 1e-3);
    const Vec3 held = jet->transform().position();
    // With the start frame this is still under the 90 frames of the hold, so the position must be
    // exactly equal, not merely close.
    for (int i = 0; i < 80; ++i) frame();
    EXPECT_EQ(jet->transform().position(), held);
    while (!m->can_move) frame();
    // Sampled once flight is allowed, and measured over the two frames after it, so the result
    // does not depend on whether the jet already moved in the frame that released it. Two frames
    // at 120 units/s are 4 units.
    const Vec3 a = jet->transform().position();
    frame();
    frame();
    EXPECT_NEAR(glm::length(jet->transform().position() - a), 2 * 120.0f / 60, 1e-3);  // two frames at 120 units/s
}

// A missing player must be logged and must not end in a strike, yet the jet still has to remove
// itself. At 420 frames (7 s) it is there; 70 more make 490 frames, 8.17 s, and it is gone.
TEST(AirStrike, WithoutAPlayerTheJetKillsNothingAndGoes) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& s = create_object("soldier");
    s.add<fps::DamageReceiver>();
    GameObject& jet = create_object("jet");
    jet.add<game::air_strike_movement>();
    for (int i = 0; i < 7 * 60; ++i) rt.frame(1.0 / 60);
    EXPECT_FALSE(s.get<fps::DamageReceiver>()->is_dead());
    EXPECT_TRUE(rt.log().contains("Player not found"));
    EXPECT_EQ(rt.find_active("jet"), &jet);  // still there at 7 s
    for (int i = 0; i < 70; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(rt.find_active("jet"), nullptr);
}

TEST(Rocket, ZeroTargetGoesAtOnceAndAnEnemyHitExplodes) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject& stray = create_object("stray");
    // No target is set here, so the rocket keeps its default one and has to vanish within two
    // frames.
    stray.add<game::RocketMovementController>();
    rt.frame(1.0 / 60);
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.find_active("stray"), nullptr);

    GameObject& enemy = create_object("enemy");
    enemy.set_tag("enemy_soldier");
    // The tag sits on the parent, while the rocket is given the untagged arm as its target; the
    // hit must still set off the explosive.
    GameObject& limb = create_object("arm", &enemy);
    limb.transform().set_position({0, 0, 1});
    GameObject& rocket = create_object("rocket");
    auto& m = rocket.add<game::RocketMovementController>();
    m.target = {0, 0, 1};
    m.target_object = limb;
    // The callback writes to this local by reference, so it has to live as long as the rocket can
    // still explode. It also ends the loop below early.
    bool exploded = false;
    rocket.add<fps::Explosive>().on_exploded = [&](fps::Explosive&) { exploded = true; };
    for (int i = 0; i < 10 && !exploded; ++i) rt.frame(1.0 / 60);
    EXPECT_TRUE(exploded);  // 1 unit at 50 units/s: there within two frames, then it goes off
}

}  // namespace
