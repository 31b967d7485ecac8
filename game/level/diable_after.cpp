/*
 * Lists disable by name for the delayed invoke in on_enable.
 */
#include "game/level/diable_after.hpp"

namespace game {

const engine::OpTable& diable_after::operations() const {
    static const engine::OpTable table{{"disable", &diable_after::disable}};
    return table;
}

}  // namespace game
