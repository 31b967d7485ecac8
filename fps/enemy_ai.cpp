#include "fps/enemy_ai.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/hitbox.hpp"
#include "fps/layers.hpp"
#include "fps/player_controller.hpp"

namespace fps {

namespace {
// Spreads the soldiers' sight rays over the frames of an interval: each new soldier takes the
// next phase.
int phase_counter = 0;
const engine::StaticReset reset_phase{[] { phase_counter = 0; }};
int next_phase() { return phase_counter++; }

engine::Vec3 rotate_y(engine::Vec3 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
}  // namespace

const char* to_string(SoldierState state) {
    switch (state) {
        case SoldierState::idle: return "idle";
        case SoldierState::walk: return "walk";
        case SoldierState::run: return "run";
        case SoldierState::aim: return "aim";
        case SoldierState::fire: return "fire";
        case SoldierState::hit: return "hit";
        case SoldierState::dead: return "dead";
    }
    return "?";
}

void EnemyAI::start() {
    last_position_ = transform().position();
    state_since_ = engine::time().time();
    int p = next_phase();
    frame_phase_ = sight_interval > 0 ? p % sight_interval : 0;
    probe_phase_ = probe_interval > 0 ? p % probe_interval : 0;
    fire_timer_ = fire_interval * 0.5f;  // a moment to react before the first shot
    if (hitbox) hitbox->sync();
}

void EnemyAI::on_disable() {
    attacking = false;
    velocity_ = engine::Vec3(0);
}

void EnemyAI::notify_hit() {
    if (state_ == SoldierState::dead) return;
    hit_left_ = hit_seconds;
    set_state(SoldierState::hit);
}

void EnemyAI::notify_dead() {
    attacking = false;
    velocity_ = engine::Vec3(0);
    set_state(SoldierState::dead);
}

void EnemyAI::set_state(SoldierState s) {
    if (s == state_) return;
    state_ = s;
    state_since_ = engine::time().time();
}

float EnemyAI::state_seconds() const { return float(engine::time().time() - state_since_); }

void EnemyAI::update_state(float dt, bool aiming) {
    engine::Vec3 here = transform().position();
    velocity_ = (here - last_position_) / dt;
    last_position_ = here;
    hit_left_ -= dt;
    fire_left_ -= dt;
    float speed = glm::length(engine::Vec3(velocity_.x, 0, velocity_.z));
    SoldierState s = SoldierState::idle;
    if (hit_left_ > 0) s = SoldierState::hit;
    else if (fire_left_ > 0) s = SoldierState::fire;
    else if (speed > run_threshold) s = SoldierState::run;
    else if (speed > 0.05f) s = SoldierState::walk;
    else if (aiming) s = SoldierState::aim;
    set_state(s);
}

bool EnemyAI::resolve_target() {
    if (target) return true;
    if (engine::GameObject* p = engine::find_with_tag(player_tag)) {
        PlayerController* pc = p->get_in_children<PlayerController>();
        if (pc) target = pc;
    }
    return bool(target);
}

bool EnemyAI::check_sight() {
    sees_ = false;
    if (!resolve_target()) return false;
    PlayerController& pc = *target;
    if (!pc.game_object().active_in_hierarchy() || pc.is_dead()) return false;
    engine::Vec3 eye = transform().position() + engine::Vec3(0, eye_height, 0);
    engine::Vec3 aim = pc.transform().position();
    engine::Vec3 d = aim - eye;
    float dist = glm::length(d);
    if (dist > view_distance) return false;
    if (dist < 1e-4f) return sees_ = true;
    ++rays_;
    detail::RayHit hit;
    if (!detail::raycast(eye, d / dist, dist, enemy_sight_mask, hit)) return sees_ = true;
    // The ray reached the player when it hit something of his, or nothing before him.
    engine::GameObject* player_root = pc.body ? pc.body.get() : &pc.transform().root();
    sees_ = hit.object->transform().root().serial() == player_root->transform().root().serial() ||
            hit.distance >= dist - 0.3f;
    return sees_;
}

void EnemyAI::update() {
    float dt = engine::time().delta_time();
    if (dt <= 0) return;
    if (state_ == SoldierState::dead) return;
    if (!resolve_target()) {
        attacking = false;
        update_state(dt, false);
        return;
    }
    PlayerController& pc = *target;
    engine::Transform& t = transform();
    engine::Vec3 to_player = pc.transform().position() - t.position();
    float dist2 = glm::dot(to_player, to_player);

    std::uint64_t frame = engine::time().frame_count();
    if (dist2 > view_distance * view_distance || pc.is_dead()) sees_ = false;
    else if (sight_interval <= 1 || (frame + std::uint64_t(frame_phase_)) % std::uint64_t(sight_interval) == 0)
        check_sight();
    if (sees_) enemy_found = true;

    bool player_alive = !pc.is_dead() && pc.game_object().active_in_hierarchy();
    attacking = attack_allowed && sees_ && player_alive;

    bool moved = false, aiming = false;
    if (attack_allowed && player_alive) {
        engine::Vec3 flat{to_player.x, 0, to_player.z};
        if (kind == SoldierKind::assault && hunting &&
            !(sees_ && dist2 <= attack_distance * attack_distance)) {
            walk(dt, flat);
            moved = true;
        } else if (sees_ || hunting) {
            turn_towards(flat, dt);
            moved = true;
            aiming = true;
        }
    }
    if (moved && hitbox) hitbox->sync();

    if (attacking) {
        fire_timer_ -= dt;
        if (fire_timer_ <= 0) {
            shoot();
            fire_timer_ = fire_interval * engine::random().range(0.8f, 1.2f);
        }
    } else if (fire_timer_ < fire_interval * 0.5f) {
        fire_timer_ = fire_interval * 0.5f;
    }
    update_state(dt, aiming);
}

void EnemyAI::turn_towards(engine::Vec3 direction, float dt) {
    if (glm::dot(direction, direction) < 1e-8f) return;
    engine::Transform& t = transform();
    engine::Quat want = engine::look_rotation(glm::normalize(direction));
    engine::Quat now = t.rotation();
    float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * want)));
    float step = turn_speed * dt;
    t.set_rotation(angle <= step || angle < 1e-3f ? want : engine::slerp(now, want, step / angle));
}

void EnemyAI::walk(float dt, engine::Vec3 to_player) {
    float len = glm::length(to_player);
    if (len < 1e-4f) return;
    engine::Vec3 want = to_player / len;
    engine::Transform& t = transform();
    engine::Vec3 pos = t.position();
    engine::Vec3 chest = pos + engine::Vec3(0, 1, 0);
    if (detour_left_ > 0) detour_left_ -= dt;
    int frame = int(engine::time().frame_count() % 1000000);
    if (probe_interval <= 1 || (frame + probe_phase_) % probe_interval == 0) {
        detail::RayHit hit;
        engine::Vec3 dir = detour_left_ > 0 ? detour_dir_ : want;
        ++rays_;
        blocked_ = detail::raycast(chest, dir, probe_distance, world_mask, hit);
        if (blocked_) {
            // Try turning aside, nearest angles first, alternating sides.
            static constexpr float angles[] = {45, -45, 90, -90, 135, -135};
            bool found = false;
            for (float a : angles) {
                engine::Vec3 cand = rotate_y(want, a);
                ++rays_;
                if (!detail::raycast(chest, cand, probe_distance, world_mask, hit)) {
                    detour_dir_ = cand;
                    detour_left_ = 0.7f;
                    blocked_ = false;
                    found = true;
                    break;
                }
            }
            if (!found) detour_left_ = 0;
        } else if (detour_left_ <= 0) {
            detour_dir_ = want;
        }
    }
    engine::Vec3 dir = detour_left_ > 0 ? detour_dir_ : want;
    turn_towards(dir, dt);
    if (blocked_) return;
    float step = std::min(move_speed * dt, len);
    t.set_position(pos + dir * step);
}

void EnemyAI::shoot() {
    PlayerController& pc = *target;
    bool hit = engine::random().value() < accuracy;
    engine::Vec3 aim = pc.transform().position();
    if (auto* f = muzzle_flash.get())
        if (auto* fl = f->get<Flash>()) fl->show();
    if (auto* tr = tracer.get()) {
        engine::Vec3 from = muzzle ? muzzle->transform().position()
                                   : transform().position() + engine::Vec3(0, eye_height - 0.2f, 0);
        engine::Vec3 end = aim;
        if (!hit) {
            // A miss passes beside the player.
            engine::Vec3 side = glm::normalize(glm::cross(aim - from, engine::Vec3(0, 1, 0)) + engine::Vec3(1e-4f));
            end = aim + side * engine::random().range(-1.5f, 1.5f) + engine::Vec3(0, engine::random().range(-0.5f, 1.0f), 0);
        }
        show_tracer(*tr, from, end);
    }
    fire_left_ = fire_seconds;
    if (hit) pc.take_damage(damage_per_shot, transform().position());
    if (on_shot) on_shot(*this, hit);
}

}  // namespace fps
