#pragma once
// The interface event system. In the input phase of each frame (see runtime.hpp) it turns the
// touches of engine::input() (the mouse is finger 0) into pointer callbacks:
//
//   - The pointer hits the topmost raycast-target graphic under it: canvases by sort order,
//     then hierarchy order (later siblings on top); scroll view viewports clip what they hold.
//     Where the immediate-mode layer (engine/gui.hpp) has drawn a box, button or picture, it
//     hits nothing: that layer lies over every canvas, and takes such clicks itself.
//   - Each event goes to the nearest object, from the hit object up its parents, that has a
//     component handling it, and to every active, enabled component of that object handling it.
//   - Down: on_pointer_down. Up: on_pointer_up to the object that took the press, then
//     on_pointer_click when the release is over that same object and no drag took the press
//     away. Buttons click here, so their actions run in the input phase.
//   - Drag: once the pointer has moved `drag_threshold` screen pixels (or at once, when the
//     pressed object asked for it, see PointerEvent::use_drag_threshold), on_begin_drag, then
//     on_drag on every move, and on_end_drag on release. When the
//     drag goes to another object than the press (a scroll view holding a button), the press
//     gets on_pointer_up and there is no click.
//   - Hover: the element under the mouse (or under a held finger 0) marks the buttons and
//     sliders it lies in as pointed at, which drives their looks.
// While the pointer is captured for mouse look the interface takes no pointer input.
//
// A steady frame allocates nothing here.

#include <array>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_space.hpp"
#include "engine/ui/navigator.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine {

class Runtime;
class Canvas;
class Selectable;

// The object a press at `hit` goes to: the nearest one from `hit` up its parents with a
// component taking pointer events (presses, clicks or drags), or nullptr.
GameObject* pointer_handler(GameObject* hit);

class UiEvents {
public:
    explicit UiEvents(Runtime& runtime);
    ~UiEvents();
    // Turns this frame's pointer input into pointer callbacks and button clicks.
    void process();

    static constexpr float drag_threshold = 10;  // screen pixels

    // The object of the topmost raycast-target graphic at a canvas point, or nullptr (also
    // where the immediate-mode layer covers the point).
    GameObject* hit_test(Vec2 canvas_point);
    // The element under the hover pointer after the last process(), or nullptr.
    GameObject* hovered() const { return hovered_.get(); }
    // Ends every press and drag in progress: pointer up and end of drag are sent, no click.
    void cancel_pointers();
    // The focus that keys and controllers move (run at the start of process()).
    Navigator& navigator() { return navigator_; }

    // Active canvases, back to front (ascending sort order, equal orders by creation).
    const std::vector<Canvas*>& canvases_in_draw_order();
    // Kept by Canvas as it is enabled and disabled.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    // The canvas the screen shows (canvas_extent() of the input's screen size, as of the last
    // process()): every root canvas spans it.
    Vec2 extent() const { return extent_; }
    // Fits the active root canvases to the input's screen when its shape has changed (process()
    // does it first; a canvas enabled later fits itself).
    void fit_canvases();
private:
    struct Pointer {
        bool in_use = false;
        int finger = 0;
        Ref<GameObject> press;  // took the press (down handler, else click handler)
        Ref<GameObject> drag;   // handles dragging
        Vec2 press_position{0};
        Vec2 last_position{0};
        bool eligible_for_click = false;
        bool dragging = false;
        bool no_threshold = false;
        bool seen = false;
    };

    PointerEvent make_event(const Pointer& p, Vec2 position, Vec2 delta);
    void press(Pointer& p, int finger, Vec2 position);
    void move(Pointer& p, Vec2 position);
    void release(Pointer& p, Vec2 position, bool allow_click);
    void set_hover(GameObject* object);

    Runtime& runtime_;
    Navigator navigator_;
    CanvasMapping mapping_;
    Vec2 extent_ = canvas_size;
    std::array<Pointer, 5> pointers_{};
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> draw_order_;
    Ref<GameObject> hovered_;
    std::array<Ref<Selectable>, 8> hovered_selectables_{};
    bool mouse_seen_ = false;
};

}  // namespace engine
