/*
 * Turns a soldier's state into a skeleton pose in two stages. Each frame update() compares health,
 * AI state and position with the values it last saw, restarts clocks and eases weights. When bones
 * are wanted, bone_matrices() has evaluate() layer the clips from those numbers, changing nothing.
 * start() takes the first readings, so it must run before update().
 */
#include "fps/soldier_animator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/soldier_body.hpp"

namespace fps {

namespace {
// Steps at a constant rate and stops exactly on the target: at rate 4 a weight goes from 0 to 1 in
// a quarter of a second.
float animator_approach(float value, float target, float rate, float dt) {
    float step = rate * dt;
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
float animator_smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void SoldierAnimator::start() {
    last_position_ = transform().position();
    placed_ = true;
    if (!ai) ai = game_object().get<EnemyAI>();
    if (!receiver) receiver = game_object().get<DamageReceiver>();
    if (auto* a = ai.get()) state_seen_ = a->state();
    if (auto* r = receiver.get()) health_seen_ = r->health;
    // Soldiers standing side by side should not breathe in step.
    idle_time_ = float(game_object().serial() % 97) * 0.071f;
}

void SoldierAnimator::update() {
    const float dt = engine::time().delta_time();
    // A frame without time would divide by zero at speed_now.
    if (dt <= 0) return;
    const SoldierClips& clips = soldier_clips();
    idle_time_ += dt;
    aim_time_ += dt;
    fire_time_ += dt;
    hit_time_ += dt;

    DamageReceiver* r = receiver.get();
    if (r && r->is_dead()) {
        // A negative death_time_ means alive. The ragdoll is asked about once, on the first dead
        // frame, and the answer holds for the whole fall.
        if (death_time_ < 0) {
            death_time_ = 0;
            falls_itself_ = !r->has_ragdoll();
        } else {
            death_time_ += dt;
        }
        return;
    }
    if (r) {
        // The small margin keeps rounding from showing as a flinch; health_seen_ follows rises
        // too, so a drop after healing still counts.
        if (r->health < health_seen_ - 1e-4f) hit_time_ = 0;
        health_seen_ = r->health;
    }
    if (EnemyAI* a = ai.get()) {
        // The AI says what the soldier does: each shot and each hit starts its motion anew.
        const SoldierState s = a->state();
        if (s != state_seen_) {
            if (s == SoldierState::fire) fire_time_ = 0;
            if (s == SoldierState::hit) hit_time_ = 0;
            state_seen_ = s;
        }
        const bool aiming = a->attacking || s == SoldierState::aim || s == SoldierState::fire;
        aim_ = animator_approach(aim_, aiming ? 1.0f : 0.0f, 4, dt);
    }

    // The stride cycle moves with the ground covered: a cycle per stride length.
    engine::Vec3 p = transform().position();
    engine::Vec3 d = p - last_position_;
    last_position_ = p;
    d.y = 0;
    float dist = glm::length(d);
    if (!placed_ || dist > 5) dist = 0;  // put somewhere new, not walked there
    placed_ = true;
    float speed_now = dist / dt;
    // The min keeps a frame longer than an eighth of a second from overshooting.
    speed_ += (speed_now - speed_) * std::min(1.0f, dt * 8);
    move_ = animator_approach(move_, speed_ > 0.25f ? 1.0f : 0.0f, 5, dt);
    run_ = std::clamp((speed_ - clips.walk_speed) / (clips.run_speed - clips.walk_speed), 0.0f, 1.0f);
    // The stride lengthens with speed: the walk covers about 1.24 m a cycle and the run 1.88, so
    // run_ 0.5 gives about 1.56.
    float stride = clips.walk_stride + (clips.run_stride - clips.walk_stride) * run_;
    float forward = glm::dot(d, transform().forward());
    float step = stride > 1e-3f ? dist / stride : 0;
    // The cycle runs backwards only when moving more than about 107 degrees from the facing;
    // sidesteps play forwards.
    phase_ += forward < -0.3f * dist ? -step : step;
    // Wraps both ways: 1.1 becomes 0.1 and -0.1 becomes 0.9.
    phase_ -= std::floor(phase_);
}

// The tests run from strongest to weakest, so a flinch hides a shot and a shot hides aiming.
SoldierAnimator::Motion SoldierAnimator::motion() const {
    const SoldierClips& clips = soldier_clips();
    if (death_time_ >= 0) return Motion::dead;
    if (hit_time_ < clips.hit.length()) return Motion::hit;
    if (fire_time_ < clips.fire.length()) return Motion::fire;
    if (aim_ > 0.5f) return Motion::aim;
    if (move_ > 0.5f) return run_ > 0.5f ? Motion::run : Motion::walk;
    return Motion::idle;
}

// Order matters: whole-body blends come first, then aim replaces the upper body, then the kick and
// flinch are added on top.
void SoldierAnimator::evaluate(engine::Pose& out) const {
    const SoldierClips& c = soldier_clips();
    out.reset();
    c.idle.sample(idle_time_, out);
    engine::Pose step, other;
    if (move_ > 0 && death_time_ < 0) {
        c.walk.sample_phase(phase_, step);
        if (run_ > 0) {
            // Sharing one phase keeps the feet of both gaits in step while they mix.
            c.run.sample_phase(phase_, other);
            engine::blend(step, other, run_);
        }
        engine::blend(out, step, move_);
    }
    if (death_time_ >= 0) {
        c.die.sample(death_time_, step);
        // Eases out of the living pose over 0.12 s instead of snapping.
        engine::blend(out, step, animator_smooth(death_time_ / 0.12f));
        if (falls_itself_) {
            engine::Pose fall;
            c.fall.sample(death_time_, fall);
            // Multiplying on the left tips the already posed hips over as a whole.
            out.rotation[bone_hips] = fall.rotation[bone_hips] * out.rotation[bone_hips];
            out.root_offset += fall.root_offset;
        }
        return;
    }
    if (aim_ > 0) {
        c.aim.sample(aim_time_, step);
        engine::blend(out, step, animator_smooth(aim_), kUpperBody);
    }
    if (fire_time_ < c.fire.length()) {
        engine::Pose kick;
        c.fire.sample(fire_time_, kick);
        engine::add(out, kick, 1, kUpperBody);
    }
    if (hit_time_ < c.hit.length()) {
        engine::Pose flinch;
        c.hit.sample(hit_time_, flinch);
        engine::add(out, flinch, 1, kUpperBody);
    }
}

// Returns how many matrices were written, at most capacity.
int SoldierAnimator::bone_matrices(engine::Mat4* out, int capacity) const {
    engine::Pose pose;
    evaluate(pose);
    std::array<engine::Mat4, engine::kMaxBones> bones;
    engine::skinning_matrices(soldier_skeleton(), pose, bones.data());
    int n = std::min(capacity, int(soldier_bone_count));
    std::copy(bones.begin(), bones.begin() + n, out);
    return n;
}

}  // namespace fps
