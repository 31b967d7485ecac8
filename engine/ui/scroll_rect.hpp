#pragma once
// A scroll view: a viewport that shows part of a larger content rectangle, moved by dragging.
// The content's anchored position is the scroll offset. The viewport clips what is drawn and
// hit below it (it sets RectTransform::clip_children on the viewport), also while the scroll
// view is disabled (a list that cannot be dragged yet).
//
// Movement: `clamped` keeps the content covering the viewport; `elastic` lets a drag pull it
// past the edge and springs back on release; `unrestricted` has no bounds. With inertia the
// content glides on after a drag, slowing by `deceleration_rate` per second. Scroll views
// move in real time, so they keep working while the game is paused.
//
// Normalized positions: 0 shows the content's left (bottom) edge, 1 its right (top) edge.

#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/canvas_space.hpp"

namespace engine {

class RectTransform;

enum class ScrollMovement { unrestricted, elastic, clamped };

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::clamped;
    float elasticity = 0.1f;  // seconds to spring back (elastic)
    bool inertia = true;
    float deceleration_rate = 0.135f;

    float horizontal_normalized_position() const;
    void set_horizontal_normalized_position(float v);
    float vertical_normalized_position() const;
    void set_vertical_normalized_position(float v);
    Vec2 normalized_position() const { return {horizontal_normalized_position(), vertical_normalized_position()}; }
    void set_normalized_position(Vec2 v);

    bool dragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }  // viewport units per second
    void stop_movement() { velocity_ = Vec2(0); }

    RectTransform* viewport_rect() const;
    // The viewport in canvas pixels: where the content is drawn and hit.
    Rect clip_rect() const;

    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void on_begin_drag(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_end_drag(const PointerEvent& e) override;

private:
    struct Bounds {
        Rect view;     // viewport, in viewport space
        Rect content;  // content, in viewport space
    };
    bool bounds(Bounds& out) const;
    // How far the content must move (viewport space) to be in bounds after moving by `delta`.
    Vec2 offset_for(const Bounds& b, Vec2 delta) const;
    void move_content(Vec2 viewport_delta);
    float normalized(int axis) const;
    void set_normalized(int axis, float v);
    Vec2 to_view(Vec2 canvas_point) const;
    void sync_clip();

    bool dragging_ = false;
    Vec2 pointer_start_{0};
    Vec2 content_start_{0};
    Vec2 velocity_{0};
    Vec2 prev_content_min_{0};
    bool have_prev_ = false;
    Ref<RectTransform> clipping_;  // the viewport whose clip flag we set
};

}  // namespace engine
