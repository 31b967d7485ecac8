#pragma once
// Base of the controls a player presses (buttons, sliders): whether it takes input, and the
// look of its target graphic in each state. The event system tells it when the pointer is over
// it and when it is held down; the current state's colour is written to the target graphic's
// tint (see Graphic::display_color).

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace engine {

class Graphic;

enum class SelectionState { normal, highlighted, pressed, disabled };

struct ColorBlock {
    Vec4 normal{1, 1, 1, 1};
    Vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    Selectable() : Component(kind_selectable) {}
    Ref<Graphic> target_graphic;  // empty: the first graphic on the control's own object
    ColorBlock colors;
    // Keys and controllers can move the focus to it (engine/ui/navigator.hpp); the default one
    // of a screen takes the focus first.
    bool navigable = true;
    bool default_focus = false;
    // Where the down arrow goes from here instead of the nearest control below, when it can
    // take the focus (a tab's page, whose first row need not lie straight below the tab).
    Ref<Selectable> next_down;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);

    SelectionState state() const;
    // The colour of the current state.
    Vec4 state_color() const;
    bool pointer_inside() const { return inside_; }
    bool pointer_down() const { return down_; }

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

    // Called by the event system as the pointer enters and leaves the control (or a child).
    void set_pointer_inside(bool inside);

protected:
    // Writes the current look to the target graphic.
    void refresh_look();

private:
    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace engine
