/*
 * Drives one soldier per component. Each update finds the player, refreshes the sight flag on this
 * soldier's own frames, then chooses between standing, cover and hunting. Movement is only
 * requested from the Crowd, which answers through place(); turning, firing and the shown state
 * follow in that order. The agent number and the cover index use -1 for none, and both are given
 * up in on_disable. Hits and death arrive from outside through notify_hit and notify_dead, and a
 * dead soldier's update returns at once.
 */
#include "fps/enemy_ai.hpp"

#include <cmath>

#include "engine/audio.hpp"
#include "engine/render/effects.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "fps/crowd.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/hitbox.hpp"
#include "fps/layers.hpp"
#include "fps/nav_mesh.hpp"
#include "fps/player_controller.hpp"

namespace fps {

namespace {
// Spreads the soldiers' sight rays and path requests over frames, and deals out the flanks:
// each new soldier takes the next number.
int enemy_ai_counter = 0;
// Without the return to 0, the sides and phases dealt would depend on how many soldiers had
// started before.
const engine::StaticReset enemy_ai_reset{[] { enemy_ai_counter = 0; }};

// Turns about the vertical axis and keeps y. Positive degrees take +Z towards +X: (0, 0, 1) turned
// by 90 becomes (1, 0, 0).
engine::Vec3 enemy_ai_rotate_y(engine::Vec3 v, float degrees) {
    float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Height is left out, so a goal on the ground counts as reached whatever the height of the
// soldier's own origin.
float enemy_ai_flat_distance(engine::Vec3 a, engine::Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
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
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new state lacks a name.
    return "?";
}

void EnemyAI::start() {
    int p = enemy_ai_counter++;
    // Soldiers 0 to 5 get phases 0 to 5 at the default interval, and soldier 6 shares phase 0
    // again. The test keeps an interval of 0 out of the modulo.
    frame_phase_ = sight_interval > 0 ? p % sight_interval : 0;
    retarget_left_ = retarget_seconds * float(p % 8) / 8.0f;
    // A dealt flank runs -1, 0, 1 for soldiers 0, 1, 2 and then repeats; a fixed flank ignores the
    // number but still uses one up.
    side_ = flank == Flank::left ? -1 : flank == Flank::right ? 1 : flank == Flank::straight ? 0 : p % 3 - 1;
    fire_timer_ = fire_interval * 0.5f;  // a moment to react before the first shot
    last_position_ = transform().position();
    state_since_ = engine::time().time();
    step_left_ = stride * 0.5f;
    if (hitbox) hitbox->sync();
}

void EnemyAI::on_enable() {
    // A dead soldier that is enabled again stays out of the crowd. If no Crowd is found here,
    // move_to tries again when the soldier next wants to walk.
    if (state_ != SoldierState::dead) join_crowd();
}

void EnemyAI::on_disable() {
    attacking = false;
    velocity_ = engine::Vec3(0);
    // Gives the claimed cover point back, so that a disabled soldier does not hold it.
    leave_cover();
    leave_crowd();
}

// Can be called repeatedly: an agent the crowd still knows is kept, while a stale number is
// dropped and a new agent added. Returns false when there is no crowd or it gives no agent.
bool EnemyAI::join_crowd() {
    if (agent_ >= 0 && crowd_ && crowd_->has(agent_)) return true;
    agent_ = -1;
    if (!crowd_) crowd_ = engine::runtime().find_of_type<Crowd>();
    Crowd* crowd = crowd_.get();
    if (!crowd) return false;
    agent_ = crowd->add(*this, transform().position(), radius, move_speed);
    // The new agent has no goal yet, so the next move_to must send one whatever the retarget timer
    // says.
    moving_ = false;
    if (agent_ >= 0 && kind == SoldierKind::sniper) crowd->set_pinned(agent_, true);
    // Measuring starts afresh here; otherwise a soldier enabled at a new place would show the jump
    // as one frame of huge speed.
    last_position_ = transform().position();
    return agent_ >= 0;
}

void EnemyAI::leave_crowd() {
    if (Crowd* crowd = crowd_.get(); crowd && agent_ >= 0) crowd->remove(agent_);
    agent_ = -1;
    moving_ = false;
}

// Sets no velocity: update_state works that out from the change in position. The hitbox follows at
// once, so rays test the soldier where he now stands.
void EnemyAI::place(engine::Vec3 position) {
    transform().set_position(position);
    if (hitbox) hitbox->sync();
}

void EnemyAI::notify_hit() {
    if (state_ == SoldierState::dead) return;
    // A further hit restarts the flinch time, while state_seconds goes on counting from the first
    // one because set_state ignores an unchanged state.
    hit_left_ = hit_seconds;
    set_state(SoldierState::hit);
    // A hunter that is hit makes for cover, when there is cover near.
    if (kind != SoldierKind::assault || !hunting || !attack_allowed || cover_ >= 0 || cover_wait_ > 0) return;
    Crowd* crowd = crowd_.get();
    NavMesh* nav = crowd ? crowd->nav_mesh() : nullptr;
    if (!nav || agent_ < 0 || !resolve_target()) return;
    engine::Vec3 eye = target->transform().position();
    int c = nav->find_cover(transform().position(), eye, cover_search_distance, 4.0f);
    // The claim is made under this object's serial, and leave_cover must release it with the same
    // one. Failing to find or to claim a point both lead to a one second wait.
    if (c < 0 || !nav->claim_cover(c, game_object().serial())) {
        cover_wait_ = 1;  // look again at a later hit
        return;
    }
    cover_ = c;
    // The run itself begins in update, which takes the cover branch as long as cover_ is not
    // negative.
    cover_reached_ = false;
}

// Does nothing without a cover point, so on_disable can call it freely without starting a
// cool-down. Clearing flanked_ makes a flanker head for his side point again after cover.
void EnemyAI::leave_cover() {
    if (cover_ < 0) return;
    if (Crowd* crowd = crowd_.get())
        if (NavMesh* nav = crowd->nav_mesh()) nav->release_cover(cover_, game_object().serial());
    cover_ = -1;
    cover_reached_ = false;
    cover_wait_ = cover_cooldown;
    flanked_ = false;
}

// Ends the fighting flags at once, since update no longer runs its course for the dead state. The
// crowd agent and the cover claim stay until on_disable.
void EnemyAI::notify_dead() {
    attacking = false;
    velocity_ = engine::Vec3(0);
    set_state(SoldierState::dead);
}

void EnemyAI::set_state(SoldierState s) {
    // Keeps the start time when nothing changes; update_state calls this each frame, and
    // state_seconds would otherwise stay near zero.
    if (s == state_) return;
    state_ = s;
    state_since_ = engine::time().time();
}

float EnemyAI::state_seconds() const { return float(engine::time().time() - state_since_); }

// Needs dt above zero, which update checks first, because velocity is distance moved divided by
// dt. It is therefore the speed really covered, not the speed asked of the crowd.
void EnemyAI::update_state(float dt, bool aiming) {
    engine::Vec3 here = transform().position();
    velocity_ = (here - last_position_) / dt;
    last_position_ = here;
    hit_left_ -= dt;
    fire_left_ -= dt;
    float speed = glm::length(engine::Vec3(velocity_.x, 0, velocity_.z));
    if (speed > 0.3f) {
        step_left_ -= speed * dt;
        if (step_left_ <= 0) {
            play(step_sound);
            // Adding the stride keeps the overshoot: with 0.02 m left and 0.07 m walked, the next
            // step comes after 1.55 m instead of 1.6.
            step_left_ += stride;
        }
    }
    SoldierState s = SoldierState::idle;
    // The order of the tests is the priority. At the defaults, hunting at 3.5 m/s shows as walk
    // and the dash to cover at 3.5 x 1.7 = 5.95 m/s shows as run.
    if (hit_left_ > 0) s = SoldierState::hit;
    else if (fire_left_ > 0) s = SoldierState::fire;
    else if (speed > run_threshold) s = SoldierState::run;
    else if (speed > 0.05f) s = SoldierState::walk;
    else if (aiming) s = SoldierState::aim;
    set_state(s);
}

// Searches by tag on each call until a player is found, so a player created after the soldiers is
// still picked up.
bool EnemyAI::resolve_target() {
    if (target) return true;
    if (engine::GameObject* p = engine::find_with_tag(player_tag)) {
        PlayerController* pc = p->get_in_children<PlayerController>();
        if (pc) target = pc;
    }
    return bool(target);
}

bool EnemyAI::check_sight() {
    // Cleared first, so that each early return below leaves the soldier not seeing.
    sees_ = false;
    if (!resolve_target()) return false;
    PlayerController& pc = *target;
    if (!pc.game_object().active_in_hierarchy() || pc.is_dead()) return false;
    engine::Vec3 eye = transform().position() + engine::Vec3(0, eye_height, 0);
    engine::Vec3 aim = pc.transform().position();
    engine::Vec3 d = aim - eye;
    float dist = glm::length(d);
    if (dist > view_distance) return false;
    // Too close to give the ray a direction; dividing by this distance would break it.
    if (dist < 1e-4f) return sees_ = true;
    ++rays_;
    detail::RayHit hit;
    if (!detail::raycast(eye, d / dist, dist, enemy_sight_mask, hit)) return sees_ = true;
    // The ray reached the player when it hit something of his, or nothing before him.
    engine::GameObject* player_root = pc.body ? pc.body.get() : &pc.transform().root();
    // Comparing roots accepts a hit on whichever child of the player carries the collider. The 0.3
    // m margin accepts a hit close to the aim point: at 20 m a hit at 19.8 counts as seeing, one
    // at 15 does not.
    sees_ = hit.object->transform().root().serial() == player_root->transform().root().serial() ||
            hit.distance >= dist - 0.3f;
    return sees_;
}

void EnemyAI::update() {
    float dt = engine::time().delta_time();
    // A paused game has a dt of 0, which would divide by zero in update_state.
    if (dt <= 0 || state_ == SoldierState::dead) return;
    if (!resolve_target()) {
        attacking = false;
        stand();
        update_state(dt, false);
        return;
    }
    PlayerController& pc = *target;
    engine::Transform& t = transform();
    const engine::Vec3 here = t.position();
    const engine::Vec3 player = pc.transform().position();
    engine::Vec3 to_player = player - here;
    float dist2 = glm::dot(to_player, to_player);

    std::uint64_t frame = engine::time().frame_count();
    // Distance and death clear the flag on the spot without a ray. Otherwise the last result holds
    // between rays: with interval 6 and phase 2 they fall on frames 4, 10, 16.
    if (dist2 > view_distance * view_distance || pc.is_dead()) sees_ = false;
    else if (sight_interval <= 1 || (frame + std::uint64_t(frame_phase_)) % std::uint64_t(sight_interval) == 0)
        check_sight();
    if (sees_) enemy_found = true;

    bool player_alive = !pc.is_dead() && pc.game_object().active_in_hierarchy();
    attacking = attack_allowed && sees_ && player_alive;
    retarget_left_ -= dt;
    cover_wait_ -= dt;

    const engine::Vec3 flat{to_player.x, 0, to_player.z};
    bool aiming = false;
    bool face_player = false;
    if (!attack_allowed || !player_alive) {
        stand();
    } else if (kind == SoldierKind::assault && cover_ >= 0) {
        NavMesh* nav = crowd_ ? crowd_->nav_mesh() : nullptr;
        if (!nav) {
            leave_cover();
        } else {
            const CoverPoint& c = nav->cover_points()[std::size_t(cover_)];
            if (!cover_reached_) {
                move_to(c.position, move_speed * run_factor);
                // Arrival is tested before the block below, so the soldier stops and starts his
                // cover time in the same frame.
                if (enemy_ai_flat_distance(here, c.position) < 0.6f) {
                    cover_reached_ = true;
                    cover_left_ = cover_seconds;
                }
            }
            if (cover_reached_) {
                stand();
                cover_left_ -= dt;
                // Out again when the time is up or the player has come round the prop.
                if (cover_left_ <= 0 || !nav->hides(c, player)) leave_cover();
            }
        }
        // Leaves aiming false, so he shows as idle behind cover; he can still shoot if he sees the
        // player.
        face_player = sees_;
    } else if (kind == SoldierKind::assault && hunting && !(sees_ && dist2 <= attack_distance * attack_distance)) {
        engine::Vec3 goal = player;
        if (side_ != 0 && !flanked_) {
            // The flank point moves with the player; it is looked for again at each new target.
            goal = moving_ && retarget_left_ > 0 ? goal_ : flank_point(player);
            // The flank is over near its point or within half of attack_distance (0.25 on squares,
            // so 10 m at the default). Zeroing the timer lets move_to turn to the player now
            // instead of at the next retarget.
            if (enemy_ai_flat_distance(here, goal) < 2.5f || dist2 < attack_distance * attack_distance * 0.25f) {
                flanked_ = true;
                goal = player;
                retarget_left_ = 0;
            }
        }
        move_to(goal, move_speed);
        face_player = sees_;
    } else {
        // Snipers, soldiers who are not hunting, and hunters who see the player within range end
        // up here.
        stand();
        if (sees_ || hunting) {
            face_player = true;
            aiming = true;
        }
    }

    // Face the player when shooting or aiming at him, else the way it walks.
    bool turned = false;
    if (attack_allowed && player_alive) {
        engine::Vec3 moving_dir = crowd_ && agent_ >= 0 ? crowd_->velocity(agent_) : engine::Vec3(0);
        moving_dir.y = 0;
        if (face_player) turned = turn_towards(flat, dt);
        else if (glm::dot(moving_dir, moving_dir) > 0.04f) turned = turn_towards(moving_dir, dt);
    }
    if (turned && hitbox) hitbox->sync();

    if (attacking) {
        fire_timer_ -= dt;
        if (fire_timer_ <= 0) {
            shoot();
            // The spread of 0.8 to 1.2 keeps soldiers from firing in step; at the default interval
            // the gap is 0.96 to 1.44 s.
            fire_timer_ = fire_interval * engine::random().range(0.8f, 1.2f);
        }
    } else if (fire_timer_ < fire_interval * 0.5f) {
        // Losing sight raises a nearly finished wait back to half the interval, 0.6 s by default,
        // so he does not fire the instant he sees the player again. A longer wait is left alone.
        fire_timer_ = fire_interval * 0.5f;
    }
    // Comes after shoot(), so that a shot fired this frame already counts towards the state.
    update_state(dt, aiming);
}

void EnemyAI::move_to(engine::Vec3 goal, float speed) {
    if (agent_ < 0 && !join_crowd()) return;
    Crowd& crowd = *crowd_;
    // Called each frame, but a walking soldier gets a new path only when the timer has run out and
    // the goal has moved over 1 m. A changed speed also waits for that moment.
    if (!moving_ || (retarget_left_ <= 0 && glm::distance(goal, goal_) > 1.0f)) {
        crowd.set_speed(agent_, speed);
        crowd.move_to(agent_, goal);
        goal_ = goal;
        moving_ = true;
        retarget_left_ = retarget_seconds;
    }
}

void EnemyAI::stand() {
    // Spares the crowd a stop call for each frame spent standing.
    if (!moving_) return;
    if (Crowd* crowd = crowd_.get(); crowd && agent_ >= 0) crowd->stop(agent_);
    moving_ = false;
}

// Swings the line from player to soldier by flank_angle and shortens it. With the player at the
// origin, the soldier at (0, 0, 30) and side +1, the radius is 16 and the point about (14.5, 0,
// 6.8). Falls back to the player's own position when too close or off the mesh.
engine::Vec3 EnemyAI::flank_point(engine::Vec3 player) const {
    engine::Vec3 away = transform().position() - player;
    away.y = 0;
    float len = glm::length(away);
    if (len < 1) return player;
    float r = std::min(len, attack_distance * 0.8f);
    engine::Vec3 p = player + enemy_ai_rotate_y(away / len, float(side_) * flank_angle) * r;
    engine::Vec3 on_mesh;
    NavMesh* nav = crowd_ ? crowd_->nav_mesh() : nullptr;
    if (nav && nav->nearest_point(p, on_mesh, {2, 2, 2})) return on_mesh;
    return player;
}

bool EnemyAI::turn_towards(engine::Vec3 direction, float dt) {
    if (glm::dot(direction, direction) < 1e-8f) return false;
    engine::Transform& t = transform();
    engine::Quat want = engine::look_rotation(glm::normalize(direction));
    engine::Quat now = t.rotation();
    // Already facing that way (within a few hundredths of a degree): nothing to move.
    float dot = std::abs(glm::dot(now, want));
    if (dot > 0.9999999f) return false;
    // The absolute dot treats q and -q as the same rotation, and min keeps rounding from pushing
    // acos out of its range. At 270 degrees per second and dt 0.02 the step is 5.4 degrees, so a
    // 90 degree turn covers 0.06 of the way.
    float angle = glm::degrees(2 * std::acos(std::min(1.0f, dot)));
    float step = turn_speed * dt;
    t.set_rotation(angle <= step ? want : engine::slerp(now, want, step / angle));
    return true;
}

void EnemyAI::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = game_object().get<engine::AudioSource>()) source->play_one_shot(clip, 1);
}

// Needs a resolved target, which update ensures. The random roll alone decides a hit; the tracer,
// flash and sounds merely show it.
void EnemyAI::shoot() {
    PlayerController& pc = *target;
    bool hit = engine::random().value() < accuracy;
    engine::Vec3 aim = pc.transform().position();
    fire_left_ = fire_seconds;
    play(shot_sound);
    if (auto* f = muzzle_flash.get())
        if (auto* fl = f->get<Flash>()) fl->show();
    engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position() + engine::Vec3(0, eye_height - 0.2f, 0);
    if (auto* tr = tracer.get()) {
        engine::Vec3 end = aim;
        if (!hit) {
            // A miss passes beside the player.
            engine::Vec3 side = glm::normalize(glm::cross(aim - from, engine::Vec3(0, 1, 0)) + engine::Vec3(1e-4f));
            // Up to 1.5 m to either side, 0.5 down and 1 up. The tiny vector added above keeps
            // normalize from receiving zero when the shot points straight up or down.
            end = aim + side * engine::random().range(-1.5f, 1.5f) + engine::Vec3(0, engine::random().range(-0.5f, 1.0f), 0);
            if (impact_sound)
                if (auto* source = game_object().get<engine::AudioSource>()) source->play_one_shot_at(impact_sound, end, 1);
        }
        show_tracer(*tr, from, end);
        engine::effects().push({.kind = engine::EffectKind::tracer, .position = from, .end = end});
    }
    engine::Vec3 way = aim - from;
    // A muzzle right at the aim point gives no direction, so the soldier's forward stands in.
    engine::effects().push({.kind = engine::EffectKind::muzzle_flash,
                            .position = from,
                            .direction = glm::length(way) > 1e-4f ? glm::normalize(way) : transform().forward()});
    // Passes where the soldier stands, not the muzzle, as the source of the damage. The callback
    // follows, so it sees the player after the damage.
    if (hit) pc.take_damage(damage_per_shot, transform().position());
    if (on_shot) on_shot(*this, hit);
}

}  // namespace fps
