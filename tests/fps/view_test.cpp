// Looking, the main camera's placement (first person, third person, death replay) and the
// mouse and keyboard controls of a level.

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/camera_control.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/iron_sights.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace {

using fps_test::Arena;
using engine::Vec3;

using ViewTest = Arena;

void expect_near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(ViewTest, MouseLooksOnlyWhileThePointerIsLockedAndNotHeld) {
    auto rig = make_player();
    frames(2);
    auto& in = engine::input();
    in.set_axis("Mouse X", 100);  // 100 px x 0.15 = 15 degrees
    frames(1);
    EXPECT_FLOAT_EQ(rig.mouse_look->yaw(), 0);
    in.set_pointer_locked(true);
    frames(1);
    EXPECT_NEAR(rig.mouse_look->yaw(), 15, 1e-4f);
    // The zoom control's drag holds looking (sent to the object tagged "Player").
    engine::send_message(*engine::find_with_tag("Player"), "do_not_move", 0);
    EXPECT_TRUE(rig.walker->held());
    frames(1);
    EXPECT_NEAR(rig.mouse_look->yaw(), 15, 1e-4f);
    engine::send_message(*engine::find_with_tag("Player"), "now_move");
    EXPECT_FALSE(rig.walker->held());
    in.set_axis("Mouse X", 0);
    in.set_axis("Mouse Y", 1000);  // pitch is clamped
    frames(1);
    EXPECT_FLOAT_EQ(rig.mouse_look->pitch(), rig.mouse_look->min_pitch);
    in.set_axis("Mouse Y", 0);
    in.set_pointer_locked(false);
}

TEST_F(ViewTest, CameraFollowsTheEyeThirdPersonAndTheDeathCamera) {
    auto rig = make_player({5, 0, 5});
    frames(2);
    rig.mouse_look->set_angles(90, 10);
    expect_near(rig.camera->transform().position(), rig.eye->transform().position());
    EXPECT_NEAR(glm::dot(rig.camera->transform().forward(), rig.eye->transform().forward()), 1, 1e-5f);

    // Third person without the replay camera: behind the player, looking at the head.
    rig.camera_control->set_third_person(true);
    frames(1);
    Vec3 head = rig.eye->transform().position();
    Vec3 cam = rig.camera->transform().position();
    EXPECT_LT(cam.x, head.x - 4);  // facing +X, so behind is -X
    EXPECT_GT(glm::dot(rig.camera->transform().forward(), glm::normalize(head - cam)), 0.999f);

    // The game flies the death-replay camera; the main camera shows its view.
    rig.death_camera->set_active(true);
    rig.death_camera->transform().set_position(rig.replay_camera_start->transform().position());
    frames(1);
    expect_near(rig.camera->transform().position(), rig.replay_camera_start->transform().position());
    rig.death_camera->transform().set_position({40, 3, 40});
    rig.death_camera->transform().look_at({0, 0, 0});
    frames(1);
    expect_near(rig.camera->transform().position(), {40, 3, 40});

    rig.camera_control->set_third_person(false);
    rig.death_camera->set_active(false);
    frames(1);
    expect_near(rig.camera->transform().position(), rig.eye->transform().position());
    EXPECT_EQ(engine::Camera::main(), rig.camera->get<engine::Camera>());
}

TEST_F(ViewTest, CameraStaysWhenThePlayerObjectIsSwitchedOff) {
    // Behind the start panel the player's controller object is off; the view must remain.
    auto rig = make_player({0, 0, 0});
    frames(2);
    rig.fps_player->set_active(false);
    frames(1);
    EXPECT_NE(engine::main_camera(), nullptr);
    EXPECT_EQ(engine::find_with_tag("gun"), nullptr);
    rig.fps_player->set_active(true);
    EXPECT_NE(engine::find_with_tag("gun"), nullptr);
}

TEST_F(ViewTest, MouseButtonsFireAndScopeWhileLocked) {
    auto rig = make_player();
    auto& target = make_soldier({0, 0, 12});
    frames(2);
    rig.mouse_look->look_towards({0, 1, 12});
    auto& in = engine::input();
    fps::Weapon& gun = *rig.weapon_set->current_weapon();
    in.press_mouse(0, {640, 360});
    frames(1);
    EXPECT_EQ(gun.rounds, gun.magazine_size);  // not locked: a click is for the interface
    in.set_pointer_locked(true);
    frames(30);  // held for half a second: one shot per fire interval
    int fired = gun.magazine_size - gun.rounds;
    EXPECT_GE(fired, 4);
    EXPECT_LE(fired, 5);
    EXPECT_LT(target.game_object().get<fps::DamageReceiver>()->health, 100);
    in.release_mouse(0, {640, 360});
    in.press_mouse(1, {640, 360});
    frames(1);
    EXPECT_TRUE(rig.sights->scoped());
    in.release_mouse(1, {640, 360});
    frames(1);
    EXPECT_TRUE(rig.sights->scoped());  // a toggle, not a hold
    in.set_pointer_locked(false);
}

}  // namespace
