/*
 * Forwards damage and death checks to its owner and copies the followed object's pose, holding no
 * health itself.
 */
#include "fps/hitbox.hpp"

#include "engine/game_object.hpp"
#include "fps/damage_receiver.hpp"

namespace fps {

void Hitbox::take_damage(float amount, engine::Vec3 from) {
    if (auto* o = owner.get()) o->take_damage(amount * damage_scale, from);
}

bool Hitbox::is_dead() const {
    auto* o = owner.get();
    // A box whose owner is gone counts as dead.
    return !o || o->is_dead();
}

void Hitbox::sync() {
    auto* f = follow.get();
    if (!f) return;
    const engine::Transform& t = f->transform();
    engine::Quat r = t.rotation();
    transform().set_position(t.position() + r * offset);
    transform().set_rotation(r);
}

}  // namespace fps
