/*
 * Places interface rectangles by passing canvas growth down the object tree, and converts points
 * between an element's own space and the canvas. fit_to() sets a root's growth, set_growth() hands
 * a change to the children, and relayout() works out each child's shift and growth from its
 * parent. `size` and `pivot` are plain fields, so changing them does not start a new layout.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

Vec2 RectTransform::anchored_position() const {
    Vec3 p = transform().local_position();
    return {p.x, p.y};
}

void RectTransform::set_anchored_position(Vec2 p) {
    Vec3 old = transform().local_position();
    transform().set_local_position({p.x, p.y, old.z});
}

void RectTransform::set_anchor(Vec2 anchor) {
    anchor_ = anchor;
    relayout();
}

void RectTransform::set_stretch(Vec2 stretch) {
    stretch_ = stretch;
    relayout();
}

// If the parent grew by 160 in width around a middle pivot, an anchor at x 1 shifts by (1 - 0.5) *
// 160 = 80, and a stretch of 1 grows by 160. Without a parent rectangle both are 0.
void RectTransform::relayout() {
    GameObject* parent = game_object().parent();
    const RectTransform* p = parent ? parent->get<RectTransform>() : nullptr;
    const Vec2 parent_growth = p ? p->growth_ : Vec2(0);
    const Vec2 parent_pivot = p ? p->pivot : Vec2(0.5f);
    transform().anchor_shift_ = (anchor_ - parent_pivot) * parent_growth;
    set_growth(stretch_ * parent_growth);
}

// Puts the pivot where the rectangle starts at the origin: an extent of 1440 with size 1280 and
// pivot 0.5 gives x 720 and growth 160.
void RectTransform::fit_to(Vec2 extent) {
    transform().set_local_position({extent.x * pivot.x, extent.y * pivot.y, transform().local_position().z});
    set_growth(extent - size);
}

void RectTransform::set_growth(Vec2 growth) {
    if (growth == growth_) return;
    // Stored before the loop because the children's relayout() reads it. The early return above
    // ends the recursion where nothing changed.
    growth_ = growth;
    for (GameObject* child : transform().children())
        if (RectTransform* r = child->get<RectTransform>()) r->relayout();
}

Vec2 RectTransform::to_canvas(Vec2 local_point) const {
    Vec3 w = transform().transform_point({local_point.x, local_point.y, 0});
    return {w.x, w.y};
}

Vec2 RectTransform::to_local(Vec2 canvas_point) const {
    // The canvas plane is z = 0 of the world; interface objects only turn about z.
    Vec3 l = transform().inverse_transform_point({canvas_point.x, canvas_point.y, transform().position().z});
    return {l.x, l.y};
}

std::array<Vec2, 4> RectTransform::canvas_corners() const {
    Rect r = local_rect();
    return {to_canvas(r.min), to_canvas({r.min.x, r.max.y}), to_canvas(r.max), to_canvas({r.max.x, r.min.y})};
}

Rect RectTransform::canvas_rect() const {
    auto c = canvas_corners();
    // Starts from a real corner, since an empty rectangle at zero would stretch the bounds to the
    // origin.
    Rect r{c[0], c[0]};
    for (Vec2 p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

Vec2 RectTransform::canvas_center() const { return to_canvas(local_rect().center()); }

bool RectTransform::contains(Vec2 canvas_point) const {
    Vec3 s = transform().lossy_scale();
    if (s.x == 0 || s.y == 0) return false;  // a collapsed element covers nothing
    Vec2 l = to_local(canvas_point);
    // A tiny scale that is not zero can still overflow the inverse.
    if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
    return local_rect().contains(l);
}

}  // namespace engine
