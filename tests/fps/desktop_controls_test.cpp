// The player on a desktop's controls: a controller walks, looks, fires and scopes with the
// pointer free; the scope on hold; crouching; and a look that keeps its feel at any field of
// view, through the scope too, with the scope's magnification kept when the view widens.

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "fixture.hpp"
#include "fps/iron_sights.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace {

using fps_test::Arena;
using engine::PadAxis;
using engine::PadButton;

using DesktopControls = Arena;

float desktop_controls_fov(const fps::PlayerRig& rig) { return rig.camera->get<engine::Camera>()->field_of_view; }

TEST_F(DesktopControls, AControllerWalksLooksFiresAndScopesWithThePointerFree) {
    auto rig = make_player();
    frames(2);
    rig.walker->speed = 6;
    auto& in = engine::input();
    in.set_pad_axis(PadAxis::left_y, 1);
    in.set_pad_axis(PadAxis::right_x, 1);
    run_seconds(0.5);
    in.set_pad_axis(PadAxis::left_y, 0);
    in.set_pad_axis(PadAxis::right_x, 0);
    EXPECT_NEAR(rig.mouse_look->yaw(), 0.5f * rig.mouse_look->stick_degrees_per_second, 3) << "turns at its speed";
    EXPECT_GT(glm::length(rig.root->transform().position()), 2.5f) << "walks";

    fps::Weapon& gun = *rig.weapon_set->current_weapon();
    in.set_pad_axis(PadAxis::right_trigger, 1);
    frames(20);
    in.set_pad_axis(PadAxis::right_trigger, 0);
    EXPECT_LT(gun.rounds, gun.magazine_size) << "the right trigger fires";
    in.set_pad_button(PadButton::left_trigger, true);
    frames(1);
    in.set_pad_button(PadButton::left_trigger, false);
    frames(1);
    EXPECT_TRUE(rig.sights->scoped()) << "the left trigger scopes";
    EXPECT_FALSE(in.pointer_locked());

    // Looking stops with the game's time (the pause).
    rig.mouse_look->set_angles(0, 0);
    rt->time().set_time_scale(0);
    in.set_pad_axis(PadAxis::right_x, 1);
    frames(10);
    in.set_pad_axis(PadAxis::right_x, 0);
    EXPECT_FLOAT_EQ(rig.mouse_look->yaw(), 0);
    rt->time().set_time_scale(1);
}

TEST_F(DesktopControls, TheScopeOnHoldIsOnOnlyWhileItsButtonIs) {
    auto rig = make_player();
    frames(2);
    rig.sights->hold_to_scope = true;
    auto& in = engine::input();
    in.set_pad_button(PadButton::left_trigger, true);
    frames(5);
    EXPECT_TRUE(rig.sights->scoped());
    in.set_pad_button(PadButton::left_trigger, false);
    frames(1);
    EXPECT_FALSE(rig.sights->scoped());
    // The interface's scope button still toggles, and holding stays out of its way.
    rig.weapon_set->toggle_scope();
    frames(3);
    EXPECT_TRUE(rig.sights->scoped());
}

TEST_F(DesktopControls, CrouchingLowersTheEyeAndSlowsTheWalk) {
    auto rig = make_player();
    frames(2);
    rig.walker->speed = 4;
    const float eye = rig.eye->transform().local_position().y;
    engine::input().set_key(engine::Key::c, true);
    frames(1);
    engine::input().set_key(engine::Key::c, false);
    run_seconds(0.5);
    EXPECT_TRUE(rig.walker->crouched());
    EXPECT_NEAR(rig.eye->transform().local_position().y, eye - rig.walker->crouch_drop, 1e-4f);
    const engine::Vec3 from = rig.root->transform().position();
    rig.walker->move_input = {0, 1};
    run_seconds(1);
    rig.walker->move_input = {0, 0};
    EXPECT_NEAR(glm::length(rig.root->transform().position() - from), 4 * rig.walker->crouch_speed_factor, 0.15f);
    rig.walker->toggle_crouch();  // the CROUCH button
    run_seconds(0.5);
    EXPECT_FALSE(rig.walker->crouched());
    EXPECT_NEAR(rig.eye->transform().local_position().y, eye, 1e-4f);
}

TEST_F(DesktopControls, ALookFeelsTheSameAtAnyFieldOfViewAndTheScopeMagnifiesAlike) {
    auto rig = make_player();
    frames(2);
    auto& in = engine::input();
    in.set_pointer_locked(true);
    struct Case {
        float hip;
        bool scoped;
    } cases[] = {{60, false}, {90, false}, {110, false}, {60, true}, {110, true}};
    for (const Case& c : cases) {
        rig.sights->hip_fov = c.hip;
        rig.sights->scope_out();
        if (c.scoped) rig.sights->scope_in();
        frames(1);
        const float fov = desktop_controls_fov(rig);
        // What a pixel turns, over what the view spans: the same share of the view.
        rig.mouse_look->set_angles(0, 0);
        in.set_axis("Mouse X", 10);
        frames(1);
        in.set_axis("Mouse X", 0);
        const float turned = glm::radians(rig.mouse_look->yaw());
        const float share = std::tan(turned) / std::tan(glm::radians(fov) / 2);
        const float at_reference = std::tan(glm::radians(10 * rig.mouse_look->sensitivity)) / std::tan(glm::radians(30.0f));
        EXPECT_NEAR(share, at_reference, at_reference * 0.02f) << c.hip << (c.scoped ? " scoped" : "");
        if (c.scoped) {
            // The gun's magnification: tan(60 / 2) / tan(its view at 60 / 2), at every hip view.
            const float gun_view = rig.weapon_set->current_weapon()->scope_fov;
            const float magnification = std::tan(glm::radians(c.hip / 2)) / std::tan(glm::radians(fov / 2));
            EXPECT_NEAR(magnification, std::tan(glm::radians(30.0f)) / std::tan(glm::radians(gun_view / 2)), 1e-3f) << c.hip;
        } else {
            EXPECT_FLOAT_EQ(fov, c.hip);
        }
    }
    // Inverted: moving the mouse up looks down.
    rig.mouse_look->invert_y = true;
    rig.mouse_look->set_angles(0, 0);
    in.set_axis("Mouse Y", 10);
    frames(1);
    in.set_axis("Mouse Y", 0);
    EXPECT_GT(rig.mouse_look->pitch(), 0);
    in.set_pointer_locked(false);
}

}  // namespace
