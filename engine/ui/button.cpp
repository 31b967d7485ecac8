/*
 * Runs a button's actions from a pointer click or a direct click() call, both behind the same
 * can_click() check.
 */
#include "engine/ui/button.hpp"

#include "engine/ui/pointer_event.hpp"

namespace engine {

bool Button::can_click() const { return is_active_and_enabled() && interactable(); }

bool Button::click() {
    if (!can_click()) return false;
    on_click.invoke();
    return true;
}

void Button::on_pointer_click(const PointerEvent& e) {
    if (e.button == 0) click();
}

}  // namespace engine
