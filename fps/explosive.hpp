#pragma once
// An object that explodes when damaged: barrels, rockets. The blast creates an effect, hurts
// every damageable thing within `radius` (full damage at the centre, none at the edge), sets off
// other explosives in range a frame later, and removes the object.

#include <functional>

#include "engine/component.hpp"
#include "engine/prefab.hpp"
#include "fps/damageable.hpp"

namespace fps {

class Explosive : public engine::Component, public Damageable {
public:
    // Damage it takes before it goes off (any hit at the default).
    float health = 1;
    float radius = 8;
    float blast_damage = 300;
    engine::Prefab explosion_effect;  // empty: the framework's explosion
    std::function<void(Explosive&)> on_exploded;

    // Operation "damage": hurts the object; at 0 health it explodes.
    void damage(float amount);
    void take_damage(float amount, engine::Vec3 from) override { (void)from; damage(amount); }
    bool is_dead() const override { return exploded_; }
    // Goes off now (operation "explode").
    void explode();
    bool exploded() const { return exploded_; }

    const engine::OpTable& operations() const override;

private:
    bool exploded_ = false;
};

}  // namespace fps
