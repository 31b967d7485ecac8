#pragma once
// Moves a soldier's limbs by what he does: standing, walking or running (the stride cycle
// driven by the ground he covers, so no foot slides), aiming while he attacks, a kick on every
// shot, a flinch when hit, and the fall when killed. It reads the AI's state (EnemyAI::state),
// the damage receiver and the ground covered; the game and the AI never call it. A hit also
// shows when the AI is switched off (the receiver's health drops). Clocks and weights move on in
// update(); the bones are worked out only when the model is drawn (bone_matrices), so a
// soldier nobody looks at costs a few additions a frame.

#include "engine/anim/pose_source.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/transform.hpp"
#include "fps/enemy_ai.hpp"

namespace fps {

class DamageReceiver;

class SoldierAnimator : public engine::PoseSource {
public:
    enum class Motion { idle, walk, run, aim, fire, hit, dead };

    engine::Ref<EnemyAI> ai;
    engine::Ref<DamageReceiver> receiver;

    // The motion that shows most now.
    Motion motion() const;
    // Ground speed (metres per second, smoothed) and the place in the stride cycle (0..1).
    float ground_speed() const { return speed_; }
    float stride_phase() const { return phase_; }
    float aim_weight() const { return aim_; }
    // The soldier's pose now.
    void evaluate(engine::Pose& out) const;
    int bone_matrices(engine::Mat4* out, int capacity) const override;

    void start() override;
    void update() override;

private:
    engine::Vec3 last_position_{0};
    bool placed_ = false;
    float speed_ = 0, phase_ = 0, move_ = 0, run_ = 0, aim_ = 0;
    float idle_time_ = 0, aim_time_ = 0;
    float fire_time_ = 1e3f, hit_time_ = 1e3f, death_time_ = -1;
    SoldierState state_seen_ = SoldierState::idle;
    float health_seen_ = 0;
    bool falls_itself_ = false;
};

}  // namespace fps
