// Lives, the death replay counted in frames, and the respawn hand-over.

#include "fps/builders.hpp"
#include "fps/camera_control.hpp"
#include "fps/player_controller.hpp"
#include "level_fixture.hpp"

namespace level_test {
namespace {

// Follows a death from the lost life through the camera flight to the respawn, and the last death
// to the lost level. The fixture swaps the plain player for a full rig, spawns one wave of two and
// lets it attack; attacker() then marks the soldier that the replay will follow. CallGameFail
// starts the sequence, and the frames after it move the camera and later bring the player back.
// With nobody marked, the flight is skipped and the respawn still comes.
struct DeathReplay : LevelFixture {
    fps::PlayerRig rig;
    GameObject* canvas = nullptr;
    void SetUp() override {
        LevelFixture::SetUp();
        // The base fixture has already given its player to the wave system, so each holder must be
        // pointed at the new rig before the first wave is spawned.
        destroy(*player);
        rig = fps::build_player(create_object("Player"));
        player = rig.root.get();
        ws->Player = rig.root;
        gm->MyPlayer = rig.controller;
        gm->StarterScript = starter;
        starter->Player = rig.root;
        starter->FpsPlayer = rig.fps_player;
        starter->WaveSystem = ws;
        starter->GameManagerScript = gm;
        canvas = &create_object("PlayerCanvas");
        gm->PlayerCanvas = canvas;
        // All four points lie within the 20 to 60 band set below, measured from the origin.
        points_at({30, 40, 50, 60});
        level({{2, 0}}, 20, 60);
        ws->CheckDistanceAndSpawnEnemyNew(player);
        ws->MakeEneiesAllowAttack();
        frame();
    }
    GameObject* attacker() {
        // at(0) throws when no enemy is left alive, so a test must still have one.
        GameObject* e = alive_enemies().at(0);
        e->get<fps::EnemyAI>()->attacking = true;
        return e;
    }
    bool facing(GameObject* cam, Vec3 point) {
        Vec3 want = glm::normalize(point - cam->transform().position());
        // A dot product above 0.999 allows about 2.5 degrees between the view and the point.
        return glm::dot(cam->transform().forward(), want) > 0.999f;
    }
};

TEST_F(DeathReplay, TwoReplaysAndRespawnsThenTheThirdDeathLosesAtOnce) {
    for (int death = 1; death <= 2; ++death) {
        GameObject* enemy = attacker();
        gm->CallGameFail();
        EXPECT_EQ(rig.controller->lives, 3 - death);
        ASSERT_TRUE(gm->AllowMoveDeathCam);
        EXPECT_FALSE(canvas->active_self());
        EXPECT_TRUE(rig.camera_control->third_person());
        for (auto& e : ws->EnemySpawned) EXPECT_FALSE(e->get<fps::EnemyAI>()->attack_allowed);
        GameObject* cam = gm->Cam.get();
        ASSERT_EQ(cam, rig.death_camera.get());
        EXPECT_EQ(cam->parent(), enemy);
        // Copied before the flight, so that the end position can be checked against the path as it
        // was laid out.
        const Vec3 from = gm->InitalPos, to = gm->DestPos;
        EXPECT_EQ(to, enemy->get<fps::EnemyAI>()->replay_target->transform().position());

        // The flight takes 20 frames but moves the camera in 19 of them, 0.05 of the path each
        // time, which leaves it at 19 * 0.05 = 0.95 of the way.
        int moving = 0, frames_run = 0;
        while (gm->AllowMoveDeathCam && frames_run < 100) {
            Vec3 before = cam->transform().position();
            frame();
            ++frames_run;
            if (cam->transform().position() != before) ++moving;
            EXPECT_TRUE(facing(cam, enemy->transform().position() + Vec3(0, 2, 0))) << "frame " << frames_run;
        }
        EXPECT_EQ(moving, 19);
        EXPECT_EQ(frames_run, 20);
        EXPECT_NEAR(glm::distance(cam->transform().position(), from + (to - from) * 0.95f), 0, 1e-3f);
        EXPECT_EQ(cam->parent(), nullptr);
        EXPECT_FALSE(rig.camera_control->third_person());

        // The respawn waits 2 s of game time, then puts the player back on a spawn point.
        rig.controller->take_damage(1e6f);  // hit points low; the respawn refills them
        // 119 frames stay just under the 2 s wait; two more carry it over.
        for (int f = 0; f < 119; ++f) frame();
        EXPECT_FALSE(canvas->active_self());
        frame();
        frame();
        EXPECT_TRUE(canvas->active_self());
        EXPECT_EQ(rig.controller->hit_points, rig.controller->max_hit_points);
        EXPECT_EQ(rig.fps_player->transform().local_position(), Vec3(0, 1.355f, 0));
        bool on_point = false;
        for (auto& p : starter->SpawningPoints) on_point |= p->transform().position() == player->transform().position();
        EXPECT_TRUE(on_point);
        for (GameObject* e : alive_enemies()) EXPECT_TRUE(e->get<fps::EnemyAI>()->attack_allowed);
        // Cleared so that the next round marks its attacker afresh.
        enemy->get<fps::EnemyAI>()->attacking = false;
    }
    EXPECT_TRUE(hud->calls.empty());
    attacker();
    gm->CallGameFail();
    EXPECT_EQ(rig.controller->lives, 0);
    EXPECT_FALSE(gm->AllowMoveDeathCam);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"offui", "game_is_ended false"}));
    for (auto& e : ws->EnemySpawned) EXPECT_FALSE(e->active_self());
}

TEST_F(DeathReplay, TheCameraKeepsFacingTheEnemyWhileItMoves) {
    GameObject* enemy = attacker();
    gm->CallGameFail();
    for (int f = 0; f < 20; ++f) {
        // The camera hangs on the enemy during the flight, so the enemy's steps disturb its view
        // and the aim has to be worked out anew each frame.
        enemy->transform().set_position(enemy->transform().position() + Vec3(0.5f, 0, 0.3f));
        frame();
        EXPECT_TRUE(facing(gm->Cam.get(), enemy->transform().position() + Vec3(0, 2, 0))) << f;
    }
}

TEST_F(DeathReplay, ADeathWithNoAttackingEnemyRespawnsWithoutTheFlight) {
    gm->CallGameFail();  // a fall: nobody is attacking
    EXPECT_EQ(rig.controller->lives, 2);
    EXPECT_FALSE(gm->AllowMoveDeathCam);
    EXPECT_FALSE(rig.camera_control->third_person());
    // 125 frames are 2.08 s, past the respawn wait.
    for (int f = 0; f < 125; ++f) frame();
    EXPECT_TRUE(canvas->active_self());
    for (GameObject* e : alive_enemies()) EXPECT_TRUE(e->get<fps::EnemyAI>()->attack_allowed);
    EXPECT_TRUE(hud->calls.empty());
}

}  // namespace
}  // namespace level_test
