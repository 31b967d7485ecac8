#pragma once
// The root of an interface. The graphics below a canvas (down to the next canvas) are drawn
// in hierarchy order, later siblings on top; canvases are drawn by ascending sort order (equal
// orders: the one created later on top). Only active, enabled canvases are drawn and hit.
//
// A canvas object at the root spans the screen: on the 1280 x 720 reference screen make_canvas()
// in engine/ui/build.hpp places it at (640, 360) with a 1280 x 720 rectangle, so a child at
// local (0, 0) sits in the middle of the screen; on a screen of another shape the canvas grows
// to it (engine/ui/canvas_space.hpp) and stays centred there.

#include "engine/game_object.hpp"

namespace engine {

class Canvas : public Component {
public:
    Canvas() : Component(kind_canvas) {}
    int sort_order = 0;

    void on_enable() override;
    void on_disable() override;
    // A root canvas spans the screen's canvas (UiEvents::extent()); a nested one is left as it is.
    void fit();
};

}  // namespace engine
