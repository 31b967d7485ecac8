/*
 * Wears health down to a single blast, which hurts receivers and players by distance, schedules
 * the explosives in range by operation name and then destroys its own object.
 */
#include "fps/explosive.hpp"

#include "engine/runtime.hpp"
#include "fps/damage_receiver.hpp"
#include "fps/effects.hpp"
#include "fps/player_controller.hpp"

namespace fps {

void Explosive::damage(float amount) {
    if (exploded_ || amount <= 0) return;
    health -= amount;
    if (health <= 0) explode();
}

void Explosive::explode() {
    if (exploded_) return;
    // Set before any damage goes out, so a call that comes back here during the blast returns at
    // once.
    exploded_ = true;
    engine::Vec3 centre = transform().position();
    spawn_explosion(explosion_effect, centre);
    auto& rt = engine::runtime();
    auto falloff = [&](engine::Vec3 p) {
        float d = glm::length(p - centre);
        // At the defaults, something 2 m away takes 300 x (1 - 2/8) = 225, and at 8 m nothing.
        return d >= radius ? 0.0f : blast_damage * (1 - d / radius);
    };
    for (DamageReceiver* r : rt.find_all_of_type<DamageReceiver>())
        if (float dmg = falloff(r->transform().position()); dmg > 0) r->take_damage(dmg, centre);
    for (PlayerController* p : rt.find_all_of_type<PlayerController>())
        if (float dmg = falloff(p->transform().position()); dmg > 0) p->take_damage(dmg, centre);
    // Other explosives go off a frame later, so a chain does not recurse.
    for (Explosive* e : rt.find_all_of_type<Explosive>())
        if (e != this && !e->exploded_ && falloff(e->transform().position()) > 0) e->invoke("explode", 0);
    // Called before destroy, while the object can still be read.
    if (on_exploded) on_exploded(*this);
    engine::destroy(game_object());
}

const engine::OpTable& Explosive::operations() const {
    static const engine::OpTable table{
        {"damage", &Explosive::damage},
        {"explode", &Explosive::explode},
    };
    return table;
}

}  // namespace fps
