/*
 * Drives two single references and two lists from this object's own enable and disable events;
 * empty references are skipped. Showing runs before hiding on enable, so an object named on both
 * sides ends up hidden.
 */
#include "game/hud/ObjectsEnablingOrDisabling.hpp"

#include "engine/game_object.hpp"

namespace game {

namespace {
void set(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->set_active(active);
}
// Touches only objects whose own active flag differs from the wanted one.
void set_all(const std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
    for (auto& o : list)
        if (o && o->active_self() != active) o->set_active(active);
}
}  // namespace

void ObjectsEnablingOrDisabling::on_enable() {
    set(EnableWithThis, true);
    set(DisableWithThis, false);
    set_all(EnableWithThisMultiple, true);
    set_all(DisableWithThisMultiple, false);
}

void ObjectsEnablingOrDisabling::on_disable() {
    if (!NeedOnDisable) return;
    set(EnableWithThis, false);
    set(DisableWithThis, true);
    set_all(EnableWithThisMultiple, false);
    set_all(DisableWithThisMultiple, true);
}

}  // namespace game
