#pragma once
// The rectangle of an interface element.
//
// The object's transform carries the placement: its world position is the element's pivot
// point in canvas pixels, its local position is the anchored position (relative to the
// parent's pivot), and its scale and z rotation apply to the rectangle. The rectangle spans
// `size` around the pivot: `pivot` (0..1 on each axis) says where the pivot sits inside it,
// (0.5, 0.5) being the centre.
//
// Anchors keep a layout made on the 1280 x 720 reference canvas in place on a canvas of another
// shape: an element is placed from a point of its parent's rectangle (its anchor; the middle by
// default), so one anchored to the top right corner keeps its distance to that corner when the
// canvas grows, and a stretched element (a page that fills the screen) grows with its parent.
//
//   rect.set_anchor({1, 1});    // keeps to the top right corner
//   page.set_stretch({1, 1});   // fills whatever the canvas grows to

#include <array>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_space.hpp"

namespace engine {

class RectTransform : public Component {
public:
    RectTransform() : Component(kind_rect_transform) {}
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Graphics below this element are drawn and hit only inside its rectangle (scroll view
    // viewports set it; a plain panel may too).
    bool clip_children = false;

    // The local position's x and y: the scroll offset of a scroll view's content.
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 p);

    // The point of the parent's rectangle (0..1 on each axis) the anchored position is measured
    // from; (0.5, 0.5) by default.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 anchor);
    // How much of its parent's growth the element's size takes on each axis (0 to 1).
    Vec2 stretch() const { return stretch_; }
    void set_stretch(Vec2 stretch);
    // What the element has grown by beyond `size` on this canvas, and its size with that.
    Vec2 growth() const { return growth_; }
    Vec2 layout_size() const { return size + growth_; }
    // Places the element again from its parent's rectangle (when its parent changes).
    void relayout();
    // A canvas root: spans `extent` canvas pixels from the origin, growing from `size`.
    void fit_to(Vec2 extent);

    // The rectangle in its own space, pivot at the origin, before scale and rotation.
    Rect local_rect() const { return Rect::from_size(-pivot * layout_size(), layout_size()); }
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

private:
    void set_growth(Vec2 growth);

    Vec2 anchor_{0.5f, 0.5f};
    Vec2 stretch_{0, 0};
    Vec2 growth_{0, 0};
};

}  // namespace engine
