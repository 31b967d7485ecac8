/*
 * Keeps the player's hit points and turns hits, heals and level starts into state changes that
 * listeners hear about. Both take_damage overloads first push a screen effect, then pass the
 * amount to hurt(), which scales it and calls die() at zero. The dead_ flag gates this path: while
 * it is set, damage and healing do nothing until reinitialise() or begin_level() clears it.
 */
#include "fps/player_controller.hpp"

#include <algorithm>

#include "engine/render/effects.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon_set.hpp"

namespace fps {

void PlayerController::awake() { begin_level(); }

void PlayerController::begin_level() {
    max_hit_points = engine::prefs().get_float("PlayerArmour", 100);
    hit_points = max_hit_points;
    lives = engine::prefs().get_int("PlayerLives", 3);
    dead_ = false;
    notify();
}

float PlayerController::damage_factor() { return engine::prefs().has("TutFirstLevel") ? 0.5f : 0.25f; }

float PlayerController::health_percent() const {
    return max_hit_points > 0 ? hit_points / max_hit_points * 100 : 0;
}

void PlayerController::take_damage(float amount, engine::Vec3 from) {
    // Reported before the damage is applied: a killing blow sets dead_, and report_hit() would
    // then drop the effect.
    report_hit(amount, from, 0);
    hurt(amount);
}

void PlayerController::report_hit(float amount, engine::Vec3 from, std::uint8_t flags) {
    if (dead_ || amount <= 0) return;
    // The size follows the share of maximum health lost and peaks at a quarter: 40 damage at
    // factor 0.25 with a maximum of 100 costs 10, giving 0.4.
    engine::effects().push({.kind = engine::EffectKind::player_hit,
                            .flags = flags,
                            .position = from,
                            .size = max_hit_points > 0 ? std::min(1.0f, amount * damage_factor() / max_hit_points * 4) : 1});
}

void PlayerController::take_damage(float amount) {
    // Hurt from nowhere in particular: the screen reddens without an arrow.
    report_hit(amount, transform().position(), engine::kEffectUnaimed);
    hurt(amount);
}

void PlayerController::hurt(float amount) {
    if (dead_ || amount <= 0) return;
    hit_points -= amount * damage_factor();
    if (hit_points <= 0) {
        hit_points = 0;
        // Listeners see exactly 0 before on_death runs.
        notify();
        die();
        return;
    }
    notify();
}

void PlayerController::heal(float amount, bool over_max) {
    if (dead_ || amount <= 0) return;
    engine::effects().push({.kind = engine::EffectKind::heal, .position = transform().position()});
    float healed = hit_points + amount;
    // Without over_max an existing surplus is kept, not cut: at 130 of 100, healing 20 gives
    // max(130, min(150, 100)) = 130.
    hit_points = over_max ? healed : std::max(hit_points, std::min(healed, max_hit_points));
    notify();
}

void PlayerController::die() {
    // Set first, with on_death last, so a callback that revives the player is not undone by the
    // lines between.
    dead_ = true;
    if (auto* ml = mouse_look.get()) ml->set_enabled(false);
    if (auto* w = walker.get()) w->set_enabled(false);
    if (auto* ws = weapon_set.get()) ws->hold_fire(false);
    if (on_death) on_death();
}

void PlayerController::reinitialise() {
    hit_points = max_hit_points;
    dead_ = false;
    if (auto* w = walker.get()) w->set_enabled(true);
    notify();
}

void PlayerController::notify() {
    if (on_health_changed) on_health_changed(*this);
}

const engine::OpTable& PlayerController::operations() const {
    static const engine::OpTable table{
        {"take_damage", static_cast<void (PlayerController::*)(float)>(&PlayerController::take_damage)},
        {"reinitialise", &PlayerController::reinitialise},
        {"begin_level", &PlayerController::begin_level},
    };
    return table;
}

}  // namespace fps
