/*
 * Derives a control's look from three flags: whether it takes input, whether the pointer is over
 * it and whether it is held. The handlers change a flag and then call refresh_look(), which works
 * the state out afresh and writes its colour to the graphic.
 */
#include "engine/ui/selectable.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine {

void Selectable::set_interactable(bool on) {
    interactable_ = on;
    // Ends the press, so switching the control on again under a held pointer does not show it
    // pressed.
    if (!on) down_ = false;
    refresh_look();
}

SelectionState Selectable::state() const {
    if (!interactable_) return SelectionState::disabled;
    // A held press whose pointer has left falls through to normal, and shows as pressed again when
    // the pointer returns.
    if (down_ && inside_) return SelectionState::pressed;
    if (inside_) return SelectionState::highlighted;
    return SelectionState::normal;
}

Vec4 Selectable::state_color() const {
    switch (state()) {
        case SelectionState::highlighted: return colors.highlighted;
        case SelectionState::pressed: return colors.pressed;
        case SelectionState::disabled: return colors.disabled;
        default: return colors.normal;
    }
}

void Selectable::awake() {
    if (!target_graphic) target_graphic = game_object().get<Graphic>();
}

void Selectable::on_enable() { refresh_look(); }

void Selectable::on_disable() {
    inside_ = false;
    down_ = false;
    refresh_look();
}

void Selectable::on_pointer_down(const PointerEvent& e) {
    if (e.button != 0 || !interactable_) return;
    down_ = true;
    refresh_look();
}

void Selectable::on_pointer_up(const PointerEvent& e) {
    if (e.button != 0) return;
    down_ = false;
    refresh_look();
}

void Selectable::set_pointer_inside(bool inside) {
    if (inside_ == inside) return;
    inside_ = inside;
    refresh_look();
}

void Selectable::refresh_look() {
    if (Graphic* g = target_graphic.get()) g->tint = state_color();
}

}  // namespace engine
