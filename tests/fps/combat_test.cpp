// Shots, hit boxes, deaths (plain, ragdoll, air strike) and explosives.

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/explosive.hpp"
#include "fps/hitbox.hpp"
#include "fps/iron_sights.hpp"
#include "fps/layers.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace {

using fps_test::Arena;
using engine::Vec3;

class CombatTest : public Arena {
protected:
    // A player at the origin looking along +Z, started.
    fps::PlayerRig player() {
        auto rig = make_player();
        frames(2);
        return rig;
    }
    fps::DamageReceiver& receiver(fps::EnemyAI& ai) { return *ai.game_object().get<fps::DamageReceiver>(); }
};

TEST_F(CombatTest, ShotHitsTheNearestSoldierOnlyAndKillsItAtZeroHealth) {
    auto rig = player();
    auto& near_ai = make_soldier({0, 0, 10});
    auto& far_ai = make_soldier({0, 0, 20});
    auto& near = receiver(near_ai);
    auto& far = receiver(far_ai);
    int deaths = 0;
    near.on_died = [&](fps::DamageReceiver& r) {
        ++deaths;
        EXPECT_EQ(&r, &near);
    };
    frames(1);
    rig.mouse_look->look_towards({0, 1.0f, 10});  // aim at the body

    fps::Weapon& gun = *rig.weapon_set->current_weapon();
    gun.damage = 40;
    ASSERT_TRUE(gun.fire());
    EXPECT_FLOAT_EQ(near.health, 60);
    // Muzzle flash and tracer show for a moment; the tracer reaches the hit point.
    auto* flash = gun.muzzle_flash->get<fps::Flash>();
    auto* tracer = gun.tracer->get<fps::Flash>();
    EXPECT_TRUE(flash->showing());
    EXPECT_TRUE(tracer->showing());
    EXPECT_NEAR(gun.tracer->transform().lossy_scale().z,
                glm::length(Vec3(0, 1.0f, 9.65f) - gun.muzzle_flash->transform().position()), 0.3f);
    EXPECT_FLOAT_EQ(far.health, 100);
    EXPECT_FALSE(gun.fire());  // the rate of fire holds the next shot
    EXPECT_EQ(gun.rounds, gun.magazine_size - 1);
    frames(6);
    EXPECT_FALSE(flash->showing());
    EXPECT_FALSE(tracer->showing());

    for (int i = 0; i < 10 && !near.is_dead(); ++i) {
        run_seconds(0.2);
        gun.fire();
    }
    EXPECT_TRUE(near.is_dead());
    EXPECT_FLOAT_EQ(near.health, 0);
    EXPECT_FALSE(near_ai.enabled());
    EXPECT_EQ(deaths, 0);  // the ragdoll fall is still going
    run_seconds(1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(near.death_reported());

    // The corpse no longer stops bullets: the next shot reaches the soldier behind.
    run_seconds(0.2);
    ASSERT_TRUE(gun.fire());
    EXPECT_FLOAT_EQ(far.health, 60);
    EXPECT_EQ(deaths, 1);
}

TEST_F(CombatTest, HeadShotsCountDoubleAndTheHitBoxFollowsItsSoldier) {
    auto rig = player();
    auto& ai = make_soldier({3, 0, 12});
    frames(1);
    ai.transform().set_position({0, 0, 12});
    ai.hitbox->sync();
    rig.mouse_look->look_towards({0, 1.62f, 12});
    ASSERT_TRUE(rig.weapon_set->current_weapon()->fire());
    EXPECT_FLOAT_EQ(receiver(ai).health, 100 - 2 * rig.weapon_set->current_weapon()->damage);
}

TEST_F(CombatTest, SoldierTagsAndLayersSuitTheCrosshair) {
    auto rig = player();
    auto& ai = make_soldier({0, 0, 10});
    frames(1);
    EXPECT_TRUE(ai.game_object().compare_tag("enemy_soldier"));
    // The crosshair's ray: main camera centre, every layer but the player's.
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(&cam->game_object(), rig.camera.get());
    rig.mouse_look->look_towards({0, 1.0f, 10});
    engine::Ray ray = cam->viewport_point_to_ray({0.5f, 0.5f});
    fps::detail::RayHit hit;
    ASSERT_TRUE(fps::detail::raycast(ray.origin, ray.direction, 1000, -257, hit));
    EXPECT_TRUE(hit.object->transform().root().compare_tag("Flesh"));
    // The player's own body is on layer 8, so the same ray from inside it passes through.
    EXPECT_EQ(rig.root->layer(), 8);
    fps::detail::RayHit self;
    EXPECT_FALSE(fps::detail::raycast({0, 1, -3}, {0, 0, 1}, 4, -257, self));
}

TEST_F(CombatTest, EmptyMagazineReloadsByItself) {
    auto rig = player();
    fps::Weapon& gun = *rig.weapon_set->current_weapon();
    gun.magazine_size = 2;
    gun.rounds = 2;
    gun.reload_seconds = 1;
    EXPECT_TRUE(gun.fire());
    run_seconds(0.2);
    EXPECT_TRUE(gun.fire());
    EXPECT_TRUE(gun.reloading());
    run_seconds(0.5);
    EXPECT_FALSE(gun.fire());
    run_seconds(0.6);
    EXPECT_FALSE(gun.reloading());
    EXPECT_EQ(gun.rounds, 2);
}

TEST_F(CombatTest, NothingFiresWhilePausedOrDead) {
    auto rig = player();
    fps::Weapon& gun = *rig.weapon_set->current_weapon();
    rt->time().set_time_scale(0);
    frames(1);
    EXPECT_TRUE(gun.fire());   // the first shot is free
    EXPECT_FALSE(gun.fire());  // but time stands still, so the interval never passes
    rt->time().set_time_scale(1);
    run_seconds(0.5);
    rig.controller->take_damage(10000);
    int before = gun.rounds;
    rig.weapon_set->fire();
    EXPECT_EQ(gun.rounds, before);
}

TEST_F(CombatTest, DeathsReportOnceWhicheverWayTheyCome) {
    auto rig = player();
    struct Case {
        const char* name;
        bool ragdoll;
        bool air_strike;
    };
    for (Case c : {Case{"plain", false, false}, Case{"ragdoll", true, false}, Case{"air strike, plain", false, true},
                   Case{"air strike, ragdoll", true, true}}) {
        SCOPED_TRACE(c.name);
        fps::SoldierDef def;
        def.ragdoll = c.ragdoll;
        auto& ai = make_soldier({0, 0, 30}, def);
        auto& r = receiver(ai);
        int reports = 0;
        r.on_died = [&](fps::DamageReceiver&) { ++reports; };
        frames(1);
        std::size_t explosions_before = rt->find_all_of_type<fps::TimedEffect>().size();
        if (c.air_strike) r.die_by_air_strike();
        else r.take_damage(1000);
        EXPECT_TRUE(r.is_dead());
        EXPECT_EQ(reports, c.ragdoll ? 0 : 1);
        std::size_t explosions = rt->find_all_of_type<fps::TimedEffect>().size() - explosions_before;
        EXPECT_EQ(explosions, c.air_strike ? 1u : 0u);
        r.die_by_air_strike();  // a second strike on the dead does nothing
        r.take_damage(50);
        run_seconds(1.0);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(rt->find_all_of_type<fps::TimedEffect>().size(), 0u);  // the effect is short-lived
    }
}

TEST_F(CombatTest, ExplosiveGoesOffHurtsAroundItAndSetsOffNeighbours) {
    engine::prefs().set_int("TutFirstLevel", 1);
    auto rig = player();
    auto& close = make_soldier({0, 0, 22});
    auto& edge = make_soldier({0, 0, 27});
    auto make_barrel = [&](Vec3 at) -> fps::Explosive& {
        auto& o = fps::build_obstacle(at, {1, 1.2f, 1}, {0.8f, 0.2f, 0.1f, 1});
        auto& e = o.add<fps::Explosive>();
        e.radius = 6;
        e.blast_damage = 200;
        return e;
    };
    auto& barrel = make_barrel({0, 0.6f, 20});
    auto& neighbour = make_barrel({0, 0.6f, 24});
    engine::Ref<fps::Explosive> barrel_ref = barrel, neighbour_ref = neighbour;
    int blasts = 0;
    barrel.on_exploded = neighbour.on_exploded = [&](fps::Explosive&) { ++blasts; };
    frames(1);

    engine::GameObject& barrel_obj = barrel.game_object();
    EXPECT_TRUE(engine::send_message(barrel_obj, "damage", 5.0f));
    EXPECT_TRUE(barrel.exploded());
    EXPECT_TRUE(receiver(close).is_dead());             // 2 units away: 133 damage
    EXPECT_FALSE(receiver(edge).is_dead());             // 7 units away: out of range
    EXPECT_FLOAT_EQ(rig.controller->hit_points, 100);  // 20 units away
    EXPECT_FALSE(neighbour.exploded());                 // goes off in the deferred phase
    EXPECT_EQ(blasts, 1);
    frames(1);
    EXPECT_EQ(blasts, 2);
    EXPECT_FALSE(barrel_ref);  // both removed at the end of the frame they blew up in
    EXPECT_FALSE(neighbour_ref);
    EXPECT_LT(receiver(edge).health, 5);  // 3.06 units from the neighbour: 98 damage
}

TEST_F(CombatTest, ScopeNarrowsTheViewAndCallsTheHookEveryFrame) {
    auto rig = player();
    auto* cam = rig.camera->get<engine::Camera>();
    int scoped_frames = 0;
    rig.sights->on_scoped_frame = [&] { ++scoped_frames; };
    rig.weapon_set->switch_to(1);  // the sniper rifle
    engine::send_message(*rig.guns, "toggle_scope");
    EXPECT_TRUE(rig.sights->scoped());
    EXPECT_FLOAT_EQ(cam->field_of_view, rig.weapons[1]->scope_fov);
    engine::send_message(*rig.guns, "fov_radial_slider_value", 50.0f);
    EXPECT_FLOAT_EQ(cam->field_of_view, (20 + 6) / 2.0f);
    engine::send_message(*rig.guns, "fov_radial_slider_value", 120.0f);  // out of range: kept
    EXPECT_FLOAT_EQ(cam->field_of_view, 13);
    frames(3);
    EXPECT_EQ(scoped_frames, 3);
    rig.weapon_set->switch_to(0);  // switching guns leaves the scope
    EXPECT_FALSE(rig.sights->scoped());
    EXPECT_FLOAT_EQ(cam->field_of_view, 60);
    frames(2);
    EXPECT_EQ(scoped_frames, 3);
}

}  // namespace
