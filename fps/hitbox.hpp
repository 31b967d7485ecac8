#pragma once
// A soldier's hit box. It is a root object of its own, tagged "Flesh" on the enemy layer, so the
// topmost parent of whatever a ray hits on it is tagged "Flesh"; it follows its soldier
// (`follow`) and hands damage to the soldier's receiver, times `damage_scale` (head shots).

#include "engine/component.hpp"
#include "fps/damageable.hpp"

namespace fps {

class DamageReceiver;

class Hitbox : public engine::Component, public Damageable {
public:
    engine::Ref<DamageReceiver> owner;
    // The object this box keeps in step with (the soldier's root), and the offset in its space.
    engine::Ref<engine::GameObject> follow;
    engine::Vec3 offset{0};
    float damage_scale = 1;

    void take_damage(float amount, engine::Vec3 from) override;
    bool is_dead() const override;
    // Puts the box on its soldier (the soldier's AI calls it after moving).
    void sync();
};

}  // namespace fps
