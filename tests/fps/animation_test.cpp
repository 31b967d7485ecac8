// Soldiers' limbs and the gun in hand, headless: a walking or running soldier's feet move and
// the one on the ground stays put while he passes over it; a killed soldier ends lying on the
// ground; aiming, firing and being hit show; the gun in hand kicks, dips to reload, comes up to
// the eye, and is put away for a sniper's scope and for the death replay.

#include <array>
#include <cmath>

#include "engine/anim/skeleton.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/model_renderer.hpp"
#include "fixture.hpp"
#include "fps/camera_control.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/gun_motion.hpp"
#include "fps/iron_sights.hpp"
#include "fps/soldier_animator.hpp"
#include "fps/soldier_body.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace {

using engine::Mat4;
using engine::Vec3;
using fps::SoldierAnimator;

class AnimationTest : public fps_test::Arena {
protected:
    // Joint `bone` of the soldier in world space now.
    static Vec3 joint(const fps::EnemyAI& ai, int bone) {
        auto* animator = ai.game_object().get<SoldierAnimator>();
        engine::Pose pose;
        animator->evaluate(pose);
        std::array<Mat4, engine::kMaxBones> j;
        engine::joint_matrices(fps::soldier_skeleton(), pose, j.data());
        engine::GameObject* model = ai.game_object().transform().find("model");
        return Vec3(model->transform().local_to_world() * j[std::size_t(bone)][3]);
    }
};

TEST_F(AnimationTest, FeetMoveWithTheGroundAndThePlantedFootDoesNotSlide) {
    struct Case {
        const char* name;
        float speed;
        SoldierAnimator::Motion motion;
    } cases[] = {{"walk", 1.5f, SoldierAnimator::Motion::walk}, {"run", 3.5f, SoldierAnimator::Motion::run}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ai = make_soldier({0, 0, 0});
        ai.set_enabled(false);  // walked by the test, at an even pace
        auto* animator = ai.game_object().get<SoldierAnimator>();
        const float dt = 1.0f / 60;
        // Get into stride first.
        for (int i = 0; i < 60; ++i) {
            ai.transform().translate({0, 0, c.speed * dt});
            frames(1);
        }
        EXPECT_EQ(animator->motion(), c.motion);
        EXPECT_NEAR(animator->ground_speed(), c.speed, 0.1f);
        Vec3 left0 = joint(ai, fps::bone_foot_l), right0 = joint(ai, fps::bone_foot_r);
        float planted_slide = 0, planted_time = 0, lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 120; ++i) {
            Vec3 l = joint(ai, fps::bone_foot_l), r = joint(ai, fps::bone_foot_r);
            ai.transform().translate({0, 0, c.speed * dt});
            frames(1);
            Vec3 l2 = joint(ai, fps::bone_foot_l), r2 = joint(ai, fps::bone_foot_r);
            // The lower foot carries the body: it should hardly move over the ground (when both
            // are down, at the change of feet, there is no telling which one is carrying).
            bool left_down = l.y < r.y;
            Vec3 from = left_down ? l : r, to = left_down ? l2 : r2;
            if (std::min(l.y, r.y) < 0.1f && std::abs(l.y - r.y) > 0.02f) {
                planted_slide += std::abs(to.z - from.z);
                planted_time += dt;
            }
            lo = std::min(lo, l.y);
            hi = std::max(hi, l.y);
        }
        Vec3 left1 = joint(ai, fps::bone_foot_l), right1 = joint(ai, fps::bone_foot_r);
        // Both feet travelled with the body (two seconds of walking).
        EXPECT_NEAR(left1.z - left0.z, c.speed * 2, 0.8f);
        EXPECT_NEAR(right1.z - right0.z, c.speed * 2, 0.8f);
        EXPECT_GT(hi - lo, 0.06f) << "the foot lifts off the ground in its stride";
        EXPECT_NEAR(lo, 0.08f, 0.04f) << "and comes back down to it (the ankle above the sole)";
        ASSERT_GT(planted_time, 0.5f);
        EXPECT_LT(planted_slide / planted_time, c.speed * 0.2f) << "the planted foot keeps nearly still";
        engine::destroy(ai.game_object());
        frames(1);
    }
}

TEST_F(AnimationTest, StandingSoldierAimsFiresAndFlinches) {
    auto& ai = make_soldier({0, 0, 0});
    ai.set_enabled(false);
    auto* animator = ai.game_object().get<SoldierAnimator>();
    frames(10);
    EXPECT_EQ(animator->motion(), SoldierAnimator::Motion::idle);
    Vec3 low_muzzle = joint(ai, fps::bone_rifle);
    ai.attacking = true;
    frames(30);
    EXPECT_EQ(animator->motion(), SoldierAnimator::Motion::aim);
    EXPECT_FLOAT_EQ(animator->aim_weight(), 1);
    // Aiming brings the rifle forward from the low carry.
    engine::Pose pose;
    animator->evaluate(pose);
    std::array<Mat4, engine::kMaxBones> j;
    engine::joint_matrices(fps::soldier_skeleton(), pose, j.data());
    Vec3 aim_forward = glm::normalize(Vec3(j[fps::bone_rifle][2]));
    EXPECT_GT(aim_forward.z, 0.95f) << "the rifle points ahead";
    EXPECT_NEAR(joint(ai, fps::bone_rifle).y, low_muzzle.y, 0.1f);

    ai.game_object().get<fps::DamageReceiver>()->take_damage(10);
    frames(1);
    EXPECT_EQ(animator->motion(), SoldierAnimator::Motion::hit);
    float jerk = 0;
    for (int i = 0; i < 12; ++i) {
        engine::Pose flinch;
        animator->evaluate(flinch);
        jerk = std::max(jerk, glm::angle(glm::inverse(pose.rotation[fps::bone_spine]) * flinch.rotation[fps::bone_spine]));
        frames(1);
    }
    EXPECT_GT(jerk, glm::radians(10.0f)) << "the chest jerks back";
    frames(40);
    EXPECT_EQ(animator->motion(), SoldierAnimator::Motion::aim) << "and recovers";
}

TEST_F(AnimationTest, KilledSoldierEndsLyingOnTheGround) {
    for (bool ragdoll : {true, false}) {
        SCOPED_TRACE(ragdoll ? "falls with the framework's fall" : "plain death");
        fps::SoldierDef def;
        def.ragdoll = ragdoll;
        def.corpse_seconds = 0;
        auto& ai = make_soldier({float(ragdoll) * 5, 0, 0}, def);
        frames(5);
        EXPECT_GT(joint(ai, fps::bone_head).y, 1.4f);
        auto* animator = ai.game_object().get<SoldierAnimator>();
        ai.game_object().get<fps::DamageReceiver>()->die();
        run_seconds(2);
        EXPECT_EQ(animator->motion(), SoldierAnimator::Motion::dead);
        EXPECT_LT(joint(ai, fps::bone_head).y, 0.6f);
        EXPECT_LT(joint(ai, fps::bone_hips).y, 0.6f);
        EXPECT_LT(joint(ai, fps::bone_spine).y, 0.6f);
        // Lying, not sunk: nothing of him far below the ground.
        for (int b = 0; b < fps::soldier_bone_count; ++b) EXPECT_GT(joint(ai, b).y, -0.25f) << "bone " << b;
    }
}

class GunMotionTest : public fps_test::Arena {
protected:
    fps::PlayerRig rig;
    void SetUp() override {
        Arena::SetUp();
        rig = make_player();
        frames(3);
    }
    fps::Weapon& gun() { return *rig.weapon_set->current_weapon(); }
    bool drawn() { return gun().game_object().get<engine::ModelRenderer>()->enabled(); }
};

TEST_F(GunMotionTest, KicksOnEachShotAndSettles) {
    const Vec3 rest = rig.gun_motion->offset();
    ASSERT_TRUE(gun().fire());
    frames(1);
    EXPECT_LT(rig.gun_motion->offset().z, rest.z - 0.02f) << "back towards the shoulder";
    EXPECT_LT(rig.gun_motion->tilt().x, -1.0f) << "and the muzzle up";
    EXPECT_EQ(gun().game_object().transform().local_position(), rig.gun_motion->offset());
    run_seconds(0.5);
    EXPECT_NEAR(rig.gun_motion->offset().z, rest.z, 0.005f);
}

TEST_F(GunMotionTest, DipsWhileReloadingAndComesBackUp) {
    fps::Weapon& w = gun();
    w.rounds = 1;
    ASSERT_TRUE(w.fire());
    ASSERT_TRUE(w.reloading()) << "the magazine ran empty";
    run_seconds(w.reload_seconds * 0.5);
    EXPECT_LT(rig.gun_motion->offset().y, -0.1f);
    EXPECT_GT(rig.gun_motion->tilt().x, 15.0f);
    run_seconds(w.reload_seconds * 0.5 + 0.5);
    EXPECT_FALSE(w.reloading());
    EXPECT_GT(rig.gun_motion->offset().y, -0.02f);
}

TEST_F(GunMotionTest, BobsWhileWalking) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        rig.root->transform().translate({0, 0, 4.0f / 60});
        frames(1);
        lo = std::min(lo, rig.gun_motion->offset().x);
        hi = std::max(hi, rig.gun_motion->offset().x);
    }
    EXPECT_GT(hi - lo, 0.01f);
}

TEST_F(GunMotionTest, ScopeAndReplayPutTheGunAwayOrUpToTheEye) {
    engine::Camera* cam = rig.camera->get<engine::Camera>();
    // The assault gun comes up to the eye; a sniper's scope fills the view instead.
    rig.sights->scope_in();
    run_seconds(0.5);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(cam->scope_view);
    EXPECT_NEAR(rig.gun_motion->offset().x, rig.gun_motion->aimed_offset.x, 0.02f);
    rig.sights->scope_out();
    ASSERT_TRUE(rig.weapon_set->switch_to(1));
    ASSERT_TRUE(gun().sniper);
    rig.sights->scope_in();
    frames(1);
    EXPECT_FALSE(drawn());
    EXPECT_TRUE(cam->scope_view);
    rig.sights->scope_out();
    frames(1);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(cam->scope_view);
    // The death replay's camera is away from the eye: no gun floating in the air.
    rig.camera_control->set_third_person(true);
    frames(1);
    EXPECT_FALSE(drawn());
    rig.camera_control->set_third_person(false);
    frames(1);
    EXPECT_TRUE(drawn());
}

}  // namespace
