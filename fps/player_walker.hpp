#pragma once
// Walks the player's root object: "Horizontal"/"Vertical" axes (the key map's move actions, a
// controller's left stick) or move_input (bots, on-screen stick), relative to where the body
// faces. The "jump" action jumps; "crouch" (and the operation "toggle_crouch") crouches and
// stands again: the `crouch_pivot` (the eye) sinks by `crouch_drop` and the walk slows to
// `crouch_speed_factor` of the speed. Walls (world layers) stop it; it
// stands on the ground below (a ray down) and falls when there is none near; with no ground at
// all within `ground_probe` below it keeps its height.
//
// Speed: adjust_speed() asks for a new speed; `adjust_delay` (0.5 s of scaled time) later the
// speed becomes base speed x "PlayerSen" x (1 - current gun's weight / 100), unchanged when the
// player holds no gun. The base speed is `base_speed`, or `base_speed_source()` when set (the
// game's level state). The speed is also taken once when the walker starts.

#include <functional>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace fps {

class WeaponSet;
class MouseLook;

class PlayerWalker : public engine::Component {
public:
    float speed = 5;
    float base_speed = 19;
    std::function<float()> base_speed_source;
    float adjust_delay = 0.5f;
    engine::Ref<WeaponSet> weapon_set;
    engine::Ref<MouseLook> mouse_look;  // held together with walking by the zoom control

    engine::Vec2 move_input{0};  // x = right, y = forward, each -1..1, added to the axes
    bool read_input = true;
    float gravity = 20;
    float jump_speed = 6;
    float radius = 0.4f;
    float ground_probe = 50;
    engine::Ref<engine::GameObject> crouch_pivot;
    float crouch_drop = 0.6f;
    float crouch_speed_factor = 0.5f;

    // Operation "adjust_speed".
    void adjust_speed();
    // The speed the formula gives now (what the delayed adjustment will set), if there is a gun.
    bool target_speed(float& out) const;
    // Operation "jump".
    void jump();
    // Operations "toggle_crouch" and "crouch" (true crouches, false stands).
    void toggle_crouch() { crouch(!crouched_); }
    void crouch(bool down);
    bool crouched() const { return crouched_; }
    bool grounded() const { return grounded_; }
    // Zoom control drags: "do_not_move" (finger) holds walking and looking, "now_move" frees them.
    void do_not_move(int finger);
    void now_move();
    bool held() const { return held_; }

    void start() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    void apply_speed_adjustment();
    void sink(float dt);
    float vertical_speed_ = 0;
    bool crouched_ = false;
    float stand_height_ = 0, crouch_amount_ = 0;  // the pivot's standing height; 0 standing .. 1 down
    bool grounded_ = true;
    bool held_ = false;
};

}  // namespace fps
