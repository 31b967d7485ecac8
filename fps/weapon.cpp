/*
 * Resolves each shot in a single call: fire() checks readiness, spends a round, casts a ray, deals
 * damage, then plays effects and reports the result. update() runs the reload countdown that
 * reload() starts, and refills the magazine when it ends. The reload flag and round count tie them
 * together, since ready() refuses a shot while either stands in the way.
 */
#include "fps/weapon.hpp"

#include <cmath>

#include "engine/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/runtime.hpp"
#include "fps/damageable.hpp"
#include "fps/detail/physics_query.hpp"
#include "fps/effects.hpp"
#include "fps/hitbox.hpp"
#include "fps/layers.hpp"

namespace fps {

bool Weapon::ready() const {
    return game_object().active_in_hierarchy() && enabled() && !reloading_ && rounds > 0 &&
           engine::time().time() >= next_shot_;
}

bool Weapon::fire() {
    if (!ready()) {
        if (rounds <= 0 && !reloading_) reload();
        return false;
    }
    --rounds;
    ++shots_;
    // Counted from the moment of this shot, so a late frame is not made up by a burst: fired at
    // 10.00 s with an interval of 0.12, the next is allowed from 10.12.
    next_shot_ = engine::time().time() + fire_interval;

    engine::Ray ray;
    if (engine::Camera* cam = engine::Camera::main()) {
        ray = cam->viewport_point_to_ray({0.5f, 0.5f});
    } else {
        ray.origin = transform().position();
        ray.direction = transform().forward();
    }
    detail::RayHit hit;
    Damageable* target = nullptr;
    // A miss keeps this point at full range, so the tracer still has somewhere to end.
    engine::Vec3 end = ray.point_at(range);
    auto* voice = game_object().get<engine::AudioSource>();
    if (voice && shot_sound) voice->play_one_shot(shot_sound, 1);
    if (detail::raycast(ray.origin, ray.direction, range, player_shot_mask, hit)) {
        end = hit.point;
        if (voice && impact_sound) voice->play_one_shot_at(impact_sound, hit.point, 1);
        target = hit.object->get_in_parent<Damageable>();
        // A dead body counts as scenery: it takes no damage, gives an impact effect, and on_fired
        // receives nullptr.
        if (target && target->is_dead()) target = nullptr;
        if (target) {
            auto* box = hit.object->get<Hitbox>();
            bool head = box && box->damage_scale > 1;
            target->take_damage(damage, ray.origin);
            engine::effects().push({.kind = engine::EffectKind::blood,
                                    .flags = std::uint8_t(head ? engine::kEffectHead : 0),
                                    .position = hit.point,
                                    .direction = ray.direction});
        } else {
            // Steep faces are walls and props; flat ones the ground.
            bool hard = std::abs(hit.normal.y) < 0.7f;
            // The 0.7 cutoff is the cosine of about 45 degrees; abs makes ceilings count as flat
            // too.
            engine::effects().push({.kind = engine::EffectKind::impact,
                                    .flags = std::uint8_t(hard ? engine::kEffectHard : 0),
                                    .position = hit.point,
                                    .direction = hit.normal});
        }
    }
    if (auto* flash = muzzle_flash.get())
        if (auto* f = flash->get<Flash>()) f->show();
    engine::Vec3 from = muzzle_flash ? muzzle_flash->transform().position() : transform().position();
    if (auto* t = tracer.get()) show_tracer(*t, from, end);
    engine::effects().push({.kind = engine::EffectKind::muzzle_flash,
                            .flags = engine::kEffectFirstPerson,
                            .position = from,
                            .direction = ray.direction});
    engine::effects().push({.kind = engine::EffectKind::tracer, .flags = engine::kEffectFirstPerson, .position = from, .end = end});
    engine::effects().push({.kind = engine::EffectKind::casing,
                            .flags = engine::kEffectFirstPerson,
                            .position = transform().transform_point(ejection_port),
                            .direction = transform().right()});
    // Called before the automatic reload, so a listener sees zero rounds and no reload running
    // after the last shot.
    if (on_fired) on_fired(*this, target);
    if (rounds <= 0) reload();
    return true;
}

void Weapon::reload() {
    // A repeated call leaves a running countdown alone instead of restarting it.
    if (reloading_ || rounds >= magazine_size) return;
    reloading_ = true;
    reload_left_ = reload_seconds;
}

void Weapon::reset() {
    rounds = magazine_size;
    reloading_ = false;
    reload_left_ = 0;
    next_shot_ = 0;
}

void Weapon::update() {
    if (!reloading_) return;
    reload_left_ -= engine::time().delta_time();
    if (reload_left_ > 0) return;
    // State is settled before the callback, so a listener already sees a full, idle gun.
    reloading_ = false;
    rounds = magazine_size;
    if (on_reloaded) on_reloaded(*this);
}

const engine::OpTable& Weapon::operations() const {
    static const engine::OpTable table{
        {"fire", &Weapon::fire_operation},
        {"reload", &Weapon::reload},
    };
    return table;
}

}  // namespace fps
