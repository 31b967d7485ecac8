#pragma once
// What a pointer callback (Component::on_pointer_down and the others) is told.

#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointer_id = 0;         // finger number (the mouse is finger 0)
    int button = 0;             // 0 = primary (left mouse button or a touch)
    Vec2 position{0};           // screen pixels, origin bottom left
    Vec2 delta{0};              // screen pixels moved since the last event of this pointer
    Vec2 press_position{0};     // screen pixels where the pointer went down
    Vec2 canvas_position{0};    // `position` on the reference canvas
    Vec2 canvas_delta{0};       // `delta` on the reference canvas
    Vec2 canvas_press_position{0};
    Ref<GameObject> hit;        // the element under the pointer now (empty over nothing)
    bool dragging = false;      // a drag has begun
    // A pointer-down handler that also takes the drag may clear this to get drag events from
    // the first pixel moved instead of after UiEvents::drag_threshold (sliders, turntables).
    mutable bool use_drag_threshold = true;
};

}  // namespace engine
