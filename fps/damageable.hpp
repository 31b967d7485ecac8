#pragma once
// Anything a shot or a blast can hurt. Components that take damage implement it beside
// engine::Component, so a hit finds them with get_in_parent<fps::Damageable>().

#include "engine/transform.hpp"

namespace fps {

class Damageable {
public:
    virtual ~Damageable() = default;
    // `amount` hit points before any defence of the target; `from` is the shooter's position.
    virtual void take_damage(float amount, engine::Vec3 from) = 0;
    virtual bool is_dead() const = 0;
};

}  // namespace fps
