#pragma once
// Base of everything the interface draws (images, raw images, texts). A graphic needs a
// RectTransform on its object; without one it is neither drawn nor hit.

#include "engine/game_object.hpp"
#include "engine/transform.hpp"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() : Component(kind_graphic) {}
    Vec4 color{1, 1, 1, 1};  // RGBA, 0..1
    // Takes pointer presses (the event system's raycast); a label over a button usually does
    // not need to, but one that does passes its presses on to the button above it.
    bool raycast_target = true;

    // Set by a button (or other selectable) whose target graphic this is: its current look.
    Vec4 tint{1, 1, 1, 1};
    // What the painter draws: colour times tint.
    Vec4 display_color() const { return color * tint; }

    RectTransform* rect_transform() const;
};

}  // namespace engine
