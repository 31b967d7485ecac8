/*
 * Changes scene through the engine's scene manager, to a given name or back to the active one, and
 * publishes both methods in a table keyed by name.
 */
#include "game/scenes/loading_stand_in.hpp"

#include "engine/runtime.hpp"

namespace game {

void loading_stand_in::start_loading(std::string scene) { engine::scenes().load(scene); }

void loading_stand_in::start_loading_loaded() {
    const std::string scene = engine::scenes().active_name();
    engine::scenes().load(scene);
}

const engine::OpTable& loading_stand_in::operations() const {
    // Built on the first call and shared by all instances; the keys are the names senders must
    // use.
    static const engine::OpTable table{
        {"start_loading", &loading_stand_in::start_loading},
        {"start_loading_loaded", &loading_stand_in::start_loading_loaded},
    };
    return table;
}

}  // namespace game
