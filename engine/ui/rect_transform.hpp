#pragma once
// The rectangle of an interface element.
//
// The object's transform carries the placement: its world position is the element's pivot
// point in canvas pixels, its local position is the anchored position (relative to the
// parent's pivot), and its scale and z rotation apply to the rectangle. The rectangle spans
// `size` around the pivot: `pivot` (0..1 on each axis) says where the pivot sits inside it,
// (0.5, 0.5) being the centre.

#include <array>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_space.hpp"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Graphics below this element are drawn and hit only inside its rectangle (scroll view
    // viewports set it; a plain panel may too).
    bool clip_children = false;

    // The local position's x and y: the scroll offset of a scroll view's content.
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);

    // The rectangle in its own space, pivot at the origin, before scale and rotation.
    Rect local_rect() const { return Rect::from_size(-pivot * size, size); }
    // Corners in canvas pixels: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> canvas_corners() const;
    // Bounding rectangle of the corners in canvas pixels (the rectangle itself when unrotated).
    Rect canvas_rect() const;
    Vec2 canvas_center() const;
    // Whether a canvas point lies on the element (its rotation and scale taken into account).
    bool contains(Vec2 canvas_point) const;
    // A canvas point in the element's own space (the space of local_rect()).
    Vec2 to_local(Vec2 canvas_point) const;
    Vec2 to_canvas(Vec2 local_point) const;
};

}  // namespace engine
