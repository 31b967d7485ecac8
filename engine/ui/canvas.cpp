/*
 * Keeps a canvas registered with the event system while it is enabled, and refits a root canvas to
 * the screen's extent when it is enabled.
 */
#include "engine/ui/canvas.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Canvas::on_enable() {
    runtime().ui_events().add_canvas(*this);
    fit();
}

void Canvas::fit() {
    if (game_object().parent()) return;
    if (auto* r = game_object().get<RectTransform>()) r->fit_to(runtime().ui_events().extent());
}
void Canvas::on_disable() { runtime().ui_events().remove_canvas(*this); }

}  // namespace engine
