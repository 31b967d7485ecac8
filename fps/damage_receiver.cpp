/*
 * Carries a body from a hit to its death and the end of its fall. The damage calls and both direct
 * deaths lead to begin_death, which shuts off hit boxes, colliders and AI, then either reports at
 * once or lets update play the fall and report at its end. dead_ and reported_ are never cleared
 * here, so later hits and reports are ignored.
 */
#include "fps/damage_receiver.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/enemy_ai.hpp"

namespace fps {

void DamageReceiver::take_damage(float amount, engine::Vec3 from) {
    (void)from;
    take_damage(amount);
}

void DamageReceiver::take_damage(float amount) {
    if (dead_ || amount <= 0) return;
    health -= amount;
    if (health > 0) {
        if (!ai_) ai_ = game_object().get<EnemyAI>();
        if (ai_) ai_->notify_hit();
    }
    // Runs before health is clamped and before dead_ is set: a hit of 30 on 10 health shows the
    // hook -20, with is_dead still false.
    if (on_hit) on_hit(*this, amount);
    if (health <= 0) {
        health = 0;
        begin_death();
    }
}

void DamageReceiver::die() {
    if (dead_) return;
    health = 0;
    begin_death();
}

void DamageReceiver::die_by_air_strike() {
    if (dead_) return;
    spawn_explosion(explosion_effect, transform().position());
    die();
}

void DamageReceiver::begin_death() {
    // Set first, so damage arriving while the AI is being notified is ignored.
    dead_ = true;
    // The body stops being a target and a threat at once.
    for (auto& box : hit_boxes)
        if (box) box->set_active(false);
    detail::set_colliders_enabled(game_object(), false);
    if (!ai_) ai_ = game_object().get<EnemyAI>();
    if (ai_) {
        ai_->notify_dead();
        ai_->set_enabled(false);
    }
    if (has_ragdoll()) {
        falling_ = true;
        fall_time_ = 0;
        fall_start_.clear();
        // Empty parts get a placeholder too, keeping fall_start_ index for index with
        // ragdoll_parts in update.
        for (auto& part : ragdoll_parts) fall_start_.push_back(part ? part->transform().local_rotation() : engine::Quat{});
    } else {
        report();
    }
}

void DamageReceiver::report() {
    if (reported_) return;
    reported_ = true;
    // Counted from the report, so a ragdoll lasts 0.8 + 4 = 4.8 s with the default times.
    if (corpse_seconds > 0) engine::destroy(game_object(), corpse_seconds);
    if (on_died) on_died(*this);
}

void DamageReceiver::update() {
    if (!falling_) return;
    fall_time_ += engine::time().delta_time();
    float t = ragdoll_seconds > 0 ? std::min(1.0f, fall_time_ / ragdoll_seconds) : 1.0f;
    // Falls backwards about the body's own right axis, quicker towards the end.
    engine::Quat tilt = engine::euler(-90 * t * t, 0, 0);
    for (std::size_t i = 0; i < ragdoll_parts.size(); ++i)
        if (auto* part = ragdoll_parts[i].get()) part->transform().set_local_rotation(tilt * fall_start_[i]);
    if (t >= 1) {
        falling_ = false;
        report();
    }
}

void DamageReceiver::on_enable() {
    if (dead_) return;
    for (auto& box : hit_boxes)
        if (box) box->set_active(true);
}

void DamageReceiver::on_disable() {
    for (auto& box : hit_boxes)
        if (box) box->set_active(false);
}

void DamageReceiver::on_destroy() {
    for (auto& box : hit_boxes)
        if (box) engine::destroy(*box);
}

const engine::OpTable& DamageReceiver::operations() const {
    static const engine::OpTable table{
        {"take_damage", static_cast<void (DamageReceiver::*)(float)>(&DamageReceiver::take_damage)},
        {"die", &DamageReceiver::die},
        {"die_by_air_strike", &DamageReceiver::die_by_air_strike},
    };
    return table;
}

}  // namespace fps
