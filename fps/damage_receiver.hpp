#pragma once
// Health and death of a soldier (or any destructible target that is not the player).
//
// Deaths:
//   plain     the body drops at once (hit boxes off, AI off); the death hook runs at once
//   ragdoll   used when `ragdoll_parts` is not empty: the parts fall over during
//             `ragdoll_seconds`, then the death hook runs
//   air strike die_by_air_strike(): dies at once whatever its health, an explosion effect is
//             created at its position, then the ragdoll death (or the plain one)
// Every death runs `on_died` exactly once. The body is destroyed `corpse_seconds` after death
// (0 keeps it). Hit boxes (separate root objects, see hitbox.hpp) follow the receiver's
// activation and are destroyed with it.

#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "fps/damageable.hpp"

namespace fps {

class EnemyAI;

class DamageReceiver : public engine::Component, public Damageable {
public:
    float health = 100;
    float max_health = 100;
    // Objects that fall over in a ragdoll death (the soldier's model); empty = plain death.
    std::vector<engine::Ref<engine::GameObject>> ragdoll_parts;
    float ragdoll_seconds = 0.8f;
    float corpse_seconds = 4;
    // Created at the body's position by a death by air strike (empty: the framework's explosion).
    engine::Prefab explosion_effect;
    // Hit boxes that belong to this body.
    std::vector<engine::Ref<engine::GameObject>> hit_boxes;

    // Runs once per death, at its end (the wave system counts the kill here).
    std::function<void(DamageReceiver&)> on_died;
    // Runs on every hit that hurt, with the damage taken.
    std::function<void(DamageReceiver&, float)> on_hit;

    void take_damage(float amount, engine::Vec3 from) override;
    void take_damage(float amount);  // operation "take_damage"
    bool is_dead() const override { return dead_; }
    // The death has been reported through on_died (the fall-over is over).
    bool death_reported() const { return reported_; }
    bool has_ragdoll() const { return !ragdoll_parts.empty(); }

    // Dies now, whatever the health (operation "die").
    void die();
    // Dies now with an explosion effect at the body (operation "die_by_air_strike").
    void die_by_air_strike();

    void update() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    const engine::OpTable& operations() const override;

private:
    void begin_death();
    void report();
    bool dead_ = false;
    bool reported_ = false;
    bool falling_ = false;
    float fall_time_ = 0;
    std::vector<engine::Quat> fall_start_;
    engine::Ref<EnemyAI> ai_;
};

}  // namespace fps
