#pragma once
// The gun in the player's hands moves as a held gun does: it bobs with the walking stride, lags
// a little behind turns of the view, kicks back and up on each shot, dips and tilts while the
// magazine is changed, comes up to the eye when scoped (a sniper's scope fills the view
// instead, and the gun is put away), and is not drawn while the camera is away from the eye
// (the death replay). It only moves the current gun's object inside the weapon holder;
// aiming and firing go by the camera as before.

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class WeaponSet;
class IronSights;
class CameraControl;
class MouseLook;

class GunMotion : public engine::Component {
public:
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<IronSights> sights;
    engine::Ref<CameraControl> camera_control;
    engine::Ref<MouseLook> look;
    engine::Ref<engine::GameObject> body;  // the player's root: its walking makes the gun bob
    engine::Ref<engine::GameObject> camera;
    // Where the gun goes when scoped, from its place at the hip (the sights on the view's axis).
    engine::Vec3 aimed_offset{-0.22f, 0.14f, -0.1f};

    // The current gun's shift and turn (degrees) from its resting place now.
    engine::Vec3 offset() const { return offset_; }
    engine::Vec3 tilt() const { return tilt_; }
    float kick() const { return kick_; }
    bool gun_shown() const { return shown_; }

    void late_update() override;

private:
    void show_gun(engine::GameObject& gun, bool on);
    engine::Vec3 offset_{0}, tilt_{0};
    engine::Vec3 last_body_{0};
    float last_yaw_ = 0, last_pitch_ = 0, lag_x_ = 0, lag_y_ = 0;
    float stride_ = 0, bob_ = 0, kick_ = 0, aim_ = 0, reload_ = 0, time_ = 0;
    int shots_seen_ = -1;
    engine::Ref<engine::GameObject> gun_seen_;
    bool placed_ = false, shown_ = true;
};

}  // namespace fps
