/*
 * Reached by the name "change_tex", it tests the number against both ends of the list before
 * indexing; an object without an image is left alone.
 */
#include "game/frontend/texture_switch.hpp"

#include "engine/ui/image.hpp"

namespace game {

void texture_switch::change_tex(int no) {
    if (no < 0 || static_cast<std::size_t>(no) >= textures.size()) return;
    if (auto* image = game_object().get<engine::Image>()) image->set_picture(textures[static_cast<std::size_t>(no)]);
}

const engine::OpTable& texture_switch::operations() const {
    static const engine::OpTable table{{"change_tex", &texture_switch::change_tex}};
    return table;
}

}  // namespace game
