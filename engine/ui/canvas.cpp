#include "engine/ui/canvas.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void Canvas::on_enable() { runtime().ui_events().add_canvas(*this); }
void Canvas::on_disable() { runtime().ui_events().remove_canvas(*this); }

}  // namespace engine
