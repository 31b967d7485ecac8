/*
 * Entering this volume enables the referenced box collider, a missing reference is ignored, and
 * leaving changes nothing.
 */
#include "game/level/EdgeClimbTriggerActivate.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"

namespace game {

void EdgeClimbTriggerActivate::on_trigger_enter(engine::Collider&) {
    if (engine::BoxCollider* box = triggerToActivate.get()) box->set_enabled(true);
}

}  // namespace game
