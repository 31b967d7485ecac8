/*
 * Moves the player's root once per update: it gathers input, eases the crouch, tries the
 * horizontal step against the walls, then settles the height against the ground and writes one
 * final position. Walking speed is worked out apart from this, at start or after a delay, from the
 * gun held at that moment. The held_ flag stops walking and jumping, while gravity and crouching
 * carry on.
 */
#include "fps/player_walker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "fps/controls.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/layers.hpp"
#include "fps/mouse_look.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"

namespace fps {

bool PlayerWalker::target_speed(float& out) const {
    Weapon* w = weapon_set ? weapon_set->current_weapon() : nullptr;
    if (!w) return false;
    float base = base_speed_source ? base_speed_source() : base_speed;
    float sen = engine::prefs().get_float("PlayerSen", 0.5f);
    // With base 19, PlayerSen 0.5 and a gun of weight 20 this gives 19 * 0.5 * 0.8 = 7.6. Without
    // a gun `out` stays untouched, so callers must test the result.
    out = base * sen * (1 - w->weight / 100);
    return true;
}

// The name must match the key in operations(). The gun that counts is the one held when the delay
// ends.
void PlayerWalker::adjust_speed() { invoke("apply_speed_adjustment", adjust_delay); }

void PlayerWalker::apply_speed_adjustment() {
    float s;
    if (target_speed(s)) speed = s;
}

void PlayerWalker::jump() {
    if (!grounded_ || held_) return;
    vertical_speed_ = jump_speed;
    grounded_ = false;
}

void PlayerWalker::crouch(bool down) {
    if (down == crouched_) return;
    // The standing height is read only from a fully raised pivot; reading it halfway up would
    // lower it with each quick crouch.
    if (down && crouch_amount_ == 0)
        if (engine::GameObject* p = crouch_pivot.get()) stand_height_ = p->transform().local_position().y;
    crouched_ = down;
}

void PlayerWalker::sink(float dt) {
    const float target = crouched_ ? 1.f : 0.f;
    if (crouch_amount_ == target) return;
    // A quarter of a second down or up.
    const float step = dt * 4;
    crouch_amount_ = crouched_ ? std::min(target, crouch_amount_ + step) : std::max(target, crouch_amount_ - step);
    if (engine::GameObject* p = crouch_pivot.get()) {
        engine::Vec3 at = p->transform().local_position();
        at.y = stand_height_ - crouch_drop * crouch_amount_;
        p->transform().set_local_position(at);
    }
}

void PlayerWalker::do_not_move(int finger) {
    (void)finger;
    held_ = true;
    if (auto* ml = mouse_look.get()) ml->held = true;
}

void PlayerWalker::now_move() {
    held_ = false;
    if (auto* ml = mouse_look.get()) ml->held = false;
}

void PlayerWalker::start() { apply_speed_adjustment(); }

void PlayerWalker::update() {
    float dt = engine::time().delta_time();
    if (dt <= 0) return;
    engine::Transform& t = transform();
    engine::Vec2 in = move_input;
    if (read_input) {
        const engine::Input& input = engine::input();
        in.x += input.axis("Horizontal");
        in.y += input.axis("Vertical");
        if (input.action_down(actions::jump)) jump();
        if (input.action_down(actions::crouch)) toggle_crouch();
    }
    sink(dt);
    if (held_) in = {0, 0};
    float len = glm::length(in);
    // Diagonal input (1, 1) shrinks to about (0.71, 0.71), so it is no faster than straight ahead;
    // a half-pushed stick keeps half speed.
    if (len > 1) in /= len;

    engine::Vec3 pos = t.position();
    const float walk_speed = crouched_ ? speed * crouch_speed_factor : speed;
    if (len > 1e-4f && walk_speed > 0) {
        engine::Vec3 fwd = t.forward(), right = t.right();
        fwd.y = 0;
        right.y = 0;
        fwd = glm::length(fwd) > 1e-6f ? glm::normalize(fwd) : engine::Vec3(0, 0, 1);
        right = glm::length(right) > 1e-6f ? glm::normalize(right) : engine::Vec3(1, 0, 0);
        engine::Vec3 move = (right * in.x + fwd * in.y) * walk_speed * dt;
        float dist = glm::length(move);
        engine::Vec3 dir = move / dist;
        detail::RayHit hit;
        engine::Vec3 chest = pos + engine::Vec3(0, 1, 0);
        // The ray reaches `radius` beyond the step to keep the body that far off the wall. With a
        // step of 0.1, radius 0.4 and a hit at 0.45, allowed is 0.05 and half the step is left for
        // the slide.
        if (detail::raycast(chest, dir, dist + radius, world_mask, hit)) {
            // Walk up to the wall, then slide along it with what is left of the step.
            float allowed = std::min(dist, std::max(0.0f, hit.distance - radius));
            engine::Vec3 n = hit.normal;
            n.y = 0;
            engine::Vec3 slide{0};
            if (glm::length(n) > 1e-4f) {
                n = glm::normalize(n);
                slide = (move - n * glm::dot(move, n)) * (1 - allowed / dist);
            }
            move = dir * allowed + slide;
        }
        pos += move;
    }

    // Ground: stand on what is below, fall when it is further down.
    vertical_speed_ -= gravity * dt;
    float drop = -vertical_speed_ * dt;  // positive when moving down
    detail::RayHit ground;
    // Starting half a unit above the feet lets the ray find ground slightly higher than them, so
    // low steps and slopes lift the player.
    engine::Vec3 probe_from = pos + engine::Vec3(0, 0.5f, 0);
    if (detail::raycast(probe_from, {0, -1, 0}, 0.5f + ground_probe, world_mask, ground)) {
        float ground_y = ground.point.y;
        // While standing, each frame's bit of gravity brings the feet to the ground or below, and
        // landing clears the speed again. Early in a jump drop is negative, so the feet stay above
        // the ground.
        if (pos.y - drop <= ground_y) {
            pos.y = ground_y;
            vertical_speed_ = 0;
            grounded_ = true;
        } else {
            pos.y -= drop;
            grounded_ = false;
        }
    } else {
        // Nothing below within reach: keep the height (open test arenas have no floor).
        if (vertical_speed_ > 0) pos.y -= drop;
        else vertical_speed_ = 0;
        // With no floor, the height where a jump peaks becomes the new standing height and jumping
        // is allowed again.
        grounded_ = vertical_speed_ <= 0;
    }
    t.set_position(pos);
}

const engine::OpTable& PlayerWalker::operations() const {
    static const engine::OpTable table{
        {"adjust_speed", &PlayerWalker::adjust_speed},
        {"apply_speed_adjustment", &PlayerWalker::apply_speed_adjustment},
        {"jump", &PlayerWalker::jump},
        {"toggle_crouch", &PlayerWalker::toggle_crouch},
        {"crouch", &PlayerWalker::crouch},
        {"do_not_move", &PlayerWalker::do_not_move},
        {"now_move", &PlayerWalker::now_move},
    };
    return table;
}

}  // namespace fps
