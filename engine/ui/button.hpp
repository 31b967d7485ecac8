#pragma once
// A push button. A press and release over the same button, while it is active and interactable,
// is a click: its actions run then (in the input phase of the frame). Moving off before the
// release, or dragging the scroll view the button sits in, is no click.
//
//   auto& b = make_button("play_btn_presssed", panel, {0, -120}, {240, 80});
//   b.on_click.add(menu_object, "play_btn_presssed");

#include "engine/ui/binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable {
public:
    ActionList<> on_click;
    // The screen's back button: Esc or a controller's B presses it (engine/ui/navigator.hpp).
    bool cancel = false;

    // Runs the click actions when the button is active, enabled and interactable (tools press
    // buttons through this); false when it would not click.
    bool click();
    bool can_click() const;

    // Shorthands for on_click.
    void add_listener(std::function<void()> listener) { on_click.add_listener(std::move(listener)); }
    void remove_all_listeners() { on_click.remove_all_listeners(); }

    void on_pointer_click(const PointerEvent& e) override;
};

}  // namespace engine
