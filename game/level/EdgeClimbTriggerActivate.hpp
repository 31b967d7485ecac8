#pragma once
// A trigger that arms another: when anything enters its volume, `triggerToActivate` is enabled.

#include "engine/component.hpp"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class EdgeClimbTriggerActivate : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
