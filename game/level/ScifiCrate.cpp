/*
 * Activates each listed object when OnThem runs, skipping empty references; the table offers the
 * method by name.
 */
#include "game/level/ScifiCrate.hpp"

#include "engine/game_object.hpp"

namespace game {

void ScifiCrate::OnThem() {
    for (auto& o : objs)
        if (o) o->set_active(true);
}

const engine::OpTable& ScifiCrate::operations() const {
    static const engine::OpTable table{{"OnThem", &ScifiCrate::OnThem}};
    return table;
}

}  // namespace game
