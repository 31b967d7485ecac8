/*
 * Moves a rocket in a straight line to a fixed point and sets off its explosive there if the
 * recorded object qualifies. update tests for arrival before it moves, so the blast comes in a
 * frame after the one that reached the point.
 */
#include "game/level/RocketMovementController.hpp"

#include "engine/runtime.hpp"
#include "fps/explosive.hpp"
#include "game/core/Tags.hpp"

namespace game {

namespace {
const engine::GameObject& root_of(const engine::GameObject& o) {
    const engine::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}
}  // namespace

void RocketMovementController::start() {
    if (glm::dot(target, target) < 1e-10f) engine::destroy(game_object());
    // At 50 units/s, 2 s of life cover about 100 units.
    engine::destroy(game_object(), 2);
    transform().look_at(target);
}

void RocketMovementController::update() {
    if (glm::dot(transform().position() - target, transform().position() - target) < 1e-10f) {
        engine::GameObject* hit = target_object.get();
        if (!hit) return;
        // Flesh and dirt are tested on the object itself, enemy_soldier on its topmost parent.
        if (hit->compare_tag(tags::Flesh) || hit->compare_tag(tags::Dirt) || root_of(*hit).compare_tag(tags::enemy_soldier))
            if (auto* explosive = game_object().get<fps::Explosive>()) explosive->damage(5000);
    }
    transform().set_position(engine::move_towards(transform().position(), target, speed * engine::time().delta_time()));
}

}  // namespace game
