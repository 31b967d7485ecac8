/*
 * The number is passed on unchecked, so its range is the receiver's concern; with `obj` empty the
 * call does nothing.
 */
#include "game/frontend/texture_no.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"

namespace game {

void texture_no::texture_is(int no) {
    if (obj) engine::send_message(*obj, msg::change_tex, no);
}

const engine::OpTable& texture_no::operations() const {
    static const engine::OpTable table{{"texture_is", &texture_no::texture_is}};
    return table;
}

}  // namespace game
