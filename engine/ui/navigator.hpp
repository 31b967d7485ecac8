#pragma once
// Using the interface without a mouse. The arrow keys, a controller's pad or its left stick move
// a visible focus between the buttons and sliders a player could press where they are (nothing
// lies over them), to the nearest one in that direction; Enter or A presses the focused button,
// and left and right move a focused slider. Esc or B presses the screen's back button (a button
// marked `cancel`), focus or not. The focus appears with the first of those keys and hides when
// the mouse or a finger is used again. Holding a direction repeats it.
//
// Only the top layer counts: the controls of the highest canvas that has any, so a panel on a
// canvas of its own (the pause panel, an advert) keeps the focus until it goes. The immediate-mode
// layer (engine/gui.hpp) lies over every canvas: while it draws buttons, they are the layer (its
// highest layer that has any), and the focus starts on its button marked `first_focus`, if any.
// Controls in a scroll view count while the view itself can be reached, and the view scrolls to
// show the one that takes the focus.
//
// The level suspends it while it is being played (the arrows walk then). A steady frame
// allocates nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/ref.hpp"
#include "engine/ui/canvas_space.hpp"

namespace engine {

class Runtime;
class Selectable;
class GameObject;
class Canvas;

enum class NavDirection { up, down, left, right };

class Navigator {
public:
    explicit Navigator(Runtime& runtime);

    // Reads this frame's keys and controller (the event system calls it in the input phase).
    void process();

    // The focused control, or nullptr (also while the focus is on an immediate-mode button).
    Selectable* focused() const;
    // The text of the focused immediate-mode button, or "".
    const std::string& focused_gui_button() const { return gui_focus_; }
    // The focus is drawn.
    bool shown() const { return shown_; }
    // The focused element's rectangle on the canvas, while the focus is shown.
    std::optional<Rect> focus_rect() const;

    void set_suspended(bool suspended);
    bool suspended() const { return suspended_; }

    // What the keys do, for tests and scripts: a move (the first one only shows the focus), a
    // press of the focused button, the back button.
    void move(NavDirection direction);
    void submit();
    bool cancel();
    // Puts the focus on a control and shows it (false when it cannot take the focus now).
    bool focus(Selectable& control);

    // The controls that can take the focus now, in reading order (top to bottom, then left to
    // right; the one marked `default_focus` first).
    const std::vector<Selectable*>& candidates();

    static constexpr double repeat_delay = 0.4, repeat_interval = 0.12;  // real seconds

private:
    struct GuiButton {
        std::string text;
        Rect rect;  // canvas
        bool first = false;
    };
    void collect();
    void collect_below(GameObject& o, int layer);
    bool reachable(Selectable& s) const;
    bool valid_focus();
    void show_default();
    void step(NavDirection d);
    void step_gui(NavDirection d);
    void bring_into_view(Selectable& s);
    bool adjust_slider(NavDirection d);
    std::optional<NavDirection> held_direction() const;

    Runtime& runtime_;
    Ref<Selectable> focus_;
    std::string gui_focus_;
    int gui_index_ = -1;
    bool shown_ = false;
    bool suspended_ = false;
    std::vector<Selectable*> candidates_;
    std::vector<int> layers_;
    std::vector<Canvas*> canvases_;
    std::vector<GuiButton> gui_buttons_;
    std::optional<NavDirection> repeating_;
    double repeat_at_ = 0;
};

}  // namespace engine
