#include "game/level/look_at_player.hpp"

#include "engine/runtime.hpp"
#include "game/core/Tags.hpp"

namespace game {

void look_at_player::start() { player = engine::find_with_tag(tags::Player); }

void look_at_player::update() {
    engine::GameObject* p = player.get();
    if (!p) return;
    const engine::Vec3 to = p->transform().position() - transform().position();
    if (glm::dot(to, to) < 1e-12f) return;  // on top of the player: no direction to face
    transform().set_rotation(engine::slerp(transform().rotation(), engine::look_rotation(to), 0.1f));
}

}  // namespace game
