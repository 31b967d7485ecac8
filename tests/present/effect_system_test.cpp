// What the window makes of reported effects, without GL: each kind makes its particles (head
// shots more than body shots), they move and die away, a full pool takes over its oldest slots
// instead of growing, low quality keeps the screen's tints and makes no particles, and a steady
// frame allocates nothing.

#include <gtest/gtest.h>

#include "engine/render/effects.hpp"
#include "present/effect_system.hpp"
#include "tests/engine/ui_alloc_count.hpp"

namespace {

using engine::Effect;
using engine::EffectKind;
using engine::Vec3;

// The tests push effects into a feed, step the system and read back the live count, the particle
// lists and the screen's tints. Feed holds both sides: step passes the feed to update with a fixed
// eye, 1.6 m up and looking along +Z, and then calls gather, so the lists are read only after both
// have run. An effect pushed after a step therefore shows up at the next one. The time step is
// passed in by hand, so particles age by exact amounts and a step of 0 shows them as they were
// made.
struct Feed {
    engine::EffectFeed feed;
    present::EffectSystem fx;
    void step(float dt, engine::Quality q = engine::Quality::high) {
        fx.update(dt, feed, {0, 1.6f, 0}, {0, 0, 1}, q);
        fx.gather();
    }
};

TEST(EffectSystem, EveryKindMakesItsParticlesAndTheyDieAway) {
    struct Case {
        EffectKind kind;
        std::uint8_t flags;
        bool glows;    // fire, flashes, sparks
        bool blends;   // smoke, dust, blood
    } cases[] = {
        {EffectKind::muzzle_flash, 0, true, true},
        {EffectKind::tracer, 0, true, false},
        {EffectKind::impact, 0, false, true},
        {EffectKind::impact, engine::kEffectHard, true, true},
        {EffectKind::blood, 0, false, true},
        {EffectKind::casing, engine::kEffectFirstPerson, false, true},
        {EffectKind::explosion, 0, true, true},
        {EffectKind::heal, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A fresh Feed for each row: live() counts the whole pool, so particles left from another
        // kind would hide one that makes none.
        Feed f;
        f.feed.push({.kind = c.kind, .flags = c.flags, .position = {0, 1, 10}, .direction = {0, 0, 1}, .end = {0, 1, 60}});
        // No time passes, so even the shortest flash is still alive when it is counted.
        f.step(0);
        EXPECT_GT(f.fx.live(), 0u);
        // For heal the right side is true whatever its row says, so the left side must hold too:
        // its particles have to be in the glowing or the first-person list. For other kinds this
        // is simply whether the glowing list is filled.
        EXPECT_EQ(!f.fx.glowing().empty() || (c.kind == EffectKind::heal && !f.fx.first_person().empty()), c.glows || c.kind == EffectKind::heal);
        EXPECT_EQ(!f.fx.blended().empty(), c.blends);
        for (int i = 0; i < 60 * 5; ++i) f.step(1.0f / 60);
        EXPECT_EQ(f.fx.live(), 0u) << "gone after five seconds";
    }
}

TEST(EffectSystem, HeadShotsSprayMoreThanBodyShots) {
    Feed body, head;
    body.feed.push({.kind = EffectKind::blood, .position = {0, 1, 5}, .direction = {0, 0, 1}});
    head.feed.push({.kind = EffectKind::blood, .flags = engine::kEffectHead, .position = {0, 1.6f, 5}, .direction = {0, 0, 1}});
    body.step(0);
    head.step(0);
    EXPECT_GE(head.fx.live(), body.fx.live() * 2);
    // Compares the largest particle of each spray, so a head shot can't pass by number alone.
    float body_size = 0, head_size = 0;
    for (const auto& p : body.fx.blended()) body_size = std::max(body_size, p.size);
    for (const auto& p : head.fx.blended()) head_size = std::max(head_size, p.size);
    EXPECT_GT(head_size, body_size);
}

TEST(EffectSystem, ParticlesFlyFallAndFade) {
    Feed f;
    f.feed.push({.kind = EffectKind::casing, .position = {0, 1.4f, 0.5f}, .direction = {1, 0, 0}});
    f.step(0);
    // Exactly one particle, so index 0 is the same case in each later look at the list.
    ASSERT_EQ(f.fx.blended().size(), 1u);
    // A copy, not a reference: the following steps gather the list again.
    const auto start = f.fx.blended()[0];
    for (int i = 0; i < 20; ++i) f.step(1.0f / 60);
    ASSERT_EQ(f.fx.blended().size(), 1u);
    const auto later = f.fx.blended()[0];
    // 20 frames are a third of a second, so the case must average more than 0.9 m/s sideways.
    EXPECT_GT(later.position[0], start.position[0] + 0.3f) << "thrown to the right";
    EXPECT_GT(later.length, 0) << "a case is a streak along its flight";
    for (int i = 0; i < 20; ++i) f.step(1.0f / 60);
    // Height is compared only after 40 frames, two thirds of a second.
    EXPECT_LT(f.fx.blended()[0].position[1], start.position[1]) << "and falls";
    // Paused (no game time), nothing moves and nothing dies.
    const auto paused = f.fx.blended()[0];
    for (int i = 0; i < 100; ++i) f.step(0);
    EXPECT_EQ(f.fx.blended()[0].position[1], paused.position[1]);
}

TEST(EffectSystem, TintsShakeAndTheHitArrow) {
    Feed f;
    // Shot from the right of a player looking along +Z.
    f.feed.push({.kind = EffectKind::player_hit, .position = {10, 1, 0}, .size = 0.5f});
    f.feed.push({.kind = EffectKind::explosion, .position = {0, 0, 12}, .size = 4});
    f.step(1.0f / 60);
    EXPECT_GT(f.fx.hit_tint(), 0.5f);
    EXPECT_TRUE(f.fx.hit_aimed());
    // The eye is at the origin facing +Z and the shot came from +X, a quarter turn to the right:
    // 90 degrees.
    EXPECT_NEAR(f.fx.hit_angle(), 90, 1) << "the arrow points right";
    EXPECT_GT(f.fx.shake_strength(), 0.3f) << "a blast 12 m off shakes the view";
    EXPECT_GT(f.fx.flash_strength(), 1);
    f.feed.push({.kind = EffectKind::player_hit, .flags = engine::kEffectUnaimed, .position = {0, 0, 0}});
    f.feed.push({.kind = EffectKind::heal, .position = {0, 0, 0}});
    f.step(1.0f / 60);
    EXPECT_FALSE(f.fx.hit_aimed()) << "a hit from nowhere has no arrow";
    EXPECT_GT(f.fx.heal_tint(), 0.9f);
    // Three seconds, after which the tints and the shake must be exactly 0, not just faint.
    for (int i = 0; i < 60 * 3; ++i) f.step(1.0f / 60);
    EXPECT_EQ(f.fx.hit_tint(), 0);
    EXPECT_EQ(f.fx.heal_tint(), 0);
    EXPECT_EQ(f.fx.shake_strength(), 0);
    // The level's last kill: a white flash, brief, gone before the results' panel shows (1 s).
    f.feed.push({.kind = EffectKind::last_kill});
    f.step(1.0f / 60, engine::Quality::low);
    EXPECT_GT(f.fx.finale_tint(), 0.9f) << "kept at low quality too";
    // Counts the whole pool, so nothing of the earlier blast and heal may be left either.
    EXPECT_EQ(f.fx.live(), 0u);
    // 42 frames, 0.7 s, which leaves a margin before the panel at 1 s.
    for (int i = 0; i < 60 * 0.7; ++i) f.step(1.0f / 60);
    EXPECT_EQ(f.fx.finale_tint(), 0);
}

TEST(EffectSystem, LowQualityKeepsTheTintsAndMakesNoParticles) {
    Feed f;
    f.feed.push({.kind = EffectKind::explosion, .position = {0, 0, 10}});
    f.feed.push({.kind = EffectKind::player_hit, .position = {-5, 0, 0}});
    f.step(1.0f / 60, engine::Quality::low);
    EXPECT_EQ(f.fx.live(), 0u);
    EXPECT_GT(f.fx.hit_tint(), 0);
    EXPECT_GT(f.fx.flash_strength(), 0) << "the shot's light is cheap: kept";
}

TEST(EffectSystem, AFullPoolTakesOverItsOldestAndASteadyFrameAllocatesNothing) {
    Feed f;
    // Far more than the pool holds: explosions make about sixty particles each.
    for (int i = 0; i < 200; ++i) {
        f.feed.push({.kind = EffectKind::explosion, .position = {float(i), 0, 20}});
        // Steps at each multiple of 100 in count(), so effects are taken in along the way and not
        // only after the last push.
        if (f.feed.count() % 100 == 0) f.step(1.0f / 60);
    }
    f.step(1.0f / 60);
    EXPECT_LE(f.fx.live(), present::EffectSystem::kCapacity);
    // A pool that emptied itself when full would pass the check above; this one needs it to stay
    // well filled.
    EXPECT_GT(f.fx.live(), present::EffectSystem::kCapacity / 2);
    // Gun fire every frame, the lists already grown: no allocation.
    for (int i = 0; i < 30; ++i) {
        f.feed.push({.kind = EffectKind::muzzle_flash, .position = {0, 1.5f, 1}, .direction = {0, 0, 1}});
        f.step(1.0f / 60);
    }
    // Declared after the warm-up frames, so the growth of the lists is not counted.
    alloc_count::Counting count;
    for (int i = 0; i < 30; ++i) {
        f.feed.push({.kind = EffectKind::muzzle_flash, .position = {0, 1.5f, 1}, .direction = {0, 0, 1}});
        // Impacts were not in the warm-up; their particles have to fit in lists that the
        // explosions and flashes have already grown.
        f.feed.push({.kind = EffectKind::impact, .position = {0, 0, 20}, .direction = {0, 1, 0}});
        f.step(1.0f / 60);
    }
    EXPECT_EQ(count.allocations(), 0);
}

}  // namespace
