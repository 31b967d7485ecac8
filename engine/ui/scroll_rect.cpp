/*
 * Moves a content rectangle behind a viewport. Drag events place the content from the pointer,
 * while late_update() springs or glides it when no drag is on and measures the speed a drag leaves
 * behind. Both work in viewport space: bounds() supplies the rectangles, offset_for() says how far
 * a move would expose an edge, and move_content() converts the step to the space of the content's
 * parent. prev_content_min_ links the frames, because its change during a drag becomes velocity_.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Pull of an elastic drag past the edge: grows ever more slowly with the overshoot.
float rubber(float overshoot, float view_size) {
    if (view_size <= 0) return 0;
    // The sign is put back because the curve uses the absolute overshoot. Pulling 100 past the
    // edge of a view of 200 gives (1 - 1 / 1.275) * 200, about 43, and no pull yields more than
    // view_size.
    return (1 - 1 / (std::abs(overshoot) * 0.55f / view_size + 1)) * view_size * (overshoot < 0 ? -1.f : 1.f);
}

// Critically damped approach of `current` to `target` over roughly `smooth_time` seconds.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    // Keeps omega finite when the smoothing time is zero.
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2 / smooth_time;
    float x = omega * dt;
    // Approximates exp(-x). It stays between 0 and 1 for any x from 0 up, so a long frame cannot
    // make the step blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        // Left in place, the speed would carry the next step through the target.
        velocity = 0;
    }
    return out;
}

// Axis-aligned box, in the space of `space`, around the four corners of `r`, so a rotated or
// scaled `r` is covered too. It grows from the first corner, because starting at zero would
// wrongly include the origin.
Rect bounds_in(const RectTransform& space, const RectTransform& r) {
    auto c = r.canvas_corners();
    Vec2 first = space.to_local(c[0]);
    Rect out{first, first};
    for (Vec2 p : c) {
        Vec2 l = space.to_local(p);
        out.min = glm::min(out.min, l);
        out.max = glm::max(out.max, l);
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewport_rect() const {
    if (RectTransform* v = viewport.get()) return v;
    return game_object().get<RectTransform>();
}

Rect ScrollRect::clip_rect() const {
    RectTransform* v = viewport_rect();
    return v ? v->canvas_rect() : Rect{};
}

Vec2 ScrollRect::to_view(Vec2 canvas_point) const {
    RectTransform* v = viewport_rect();
    return v ? v->to_local(canvas_point) : canvas_point;
}

// Returns false and leaves `out` untouched when either rectangle is missing.
bool ScrollRect::bounds(Bounds& out) const {
    RectTransform* v = viewport_rect();
    RectTransform* c = content.get();
    if (!v || !c) return false;
    out.view = v->local_rect();
    out.content = bounds_in(*v, *c);
    // Content smaller than the view is treated as view-sized around its pivot, so it stays put.
    for (int a = 0; a < 2; ++a) {
        float spare = out.view.size()[a] - out.content.size()[a];
        if (spare > 0) {
            // View 300, content 100, pivot 0.25: the spare 200 is split into 50 below and 150
            // above, which leaves the pivot point where it was.
            out.content.min[a] -= spare * c->pivot[a];
            out.content.max[a] += spare * (1 - c->pivot[a]);
        }
    }
    return true;
}

Vec2 ScrollRect::offset_for(const Bounds& b, Vec2 delta) const {
    Vec2 offset{0};
    if (movement == ScrollMovement::unrestricted) return offset;
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        float lo = b.content.min[a] + delta[a], hi = b.content.max[a] + delta[a];
        // With the view at 0..100 and content at -20..200, a delta of 30 puts the low edge at 10,
        // so the offset is -10. Content from bounds() is at least view-sized, so one edge at most
        // can be exposed on an axis.
        if (lo > b.view.min[a]) offset[a] = b.view.min[a] - lo;
        else if (hi < b.view.max[a]) offset[a] = b.view.max[a] - hi;
    }
    return offset;
}

void ScrollRect::move_content(Vec2 d) {
    RectTransform* v = viewport_rect();
    RectTransform* c = content.get();
    if (!v || !c || (d.x == 0 && d.y == 0)) return;
    // Converts two points and subtracts them, so the translation cancels and only scale and
    // rotation act on the step.
    Vec2 w0 = v->to_canvas({0, 0}), w1 = v->to_canvas(d);
    Vec3 delta{w1.x - w0.x, w1.y - w0.y, 0};
    if (GameObject* parent = c->game_object().parent()) {
        Vec3 p0 = parent->transform().inverse_transform_point({w0.x, w0.y, 0});
        Vec3 p1 = parent->transform().inverse_transform_point({w1.x, w1.y, 0});
        delta = p1 - p0;
        delta.z = 0;
    }
    c->transform().set_local_position(c->transform().local_position() + delta);
}

float ScrollRect::normalized(int a) const {
    Bounds b;
    if (!bounds(b)) return 0;
    float hidden = b.content.size()[a] - b.view.size()[a];
    // Padding by bounds() makes small content exactly view-sized, so there is no range to divide
    // by and the answer is one end or the other.
    if (hidden <= 0) return b.view.min[a] > b.content.min[a] ? 1.f : 0.f;
    return (b.view.min[a] - b.content.min[a]) / hidden;
}

void ScrollRect::set_normalized(int a, float v) {
    RectTransform* vp = viewport_rect();
    RectTransform* c = content.get();
    if (!vp || !c || std::isnan(v)) return;
    Rect view = vp->local_rect();
    // The real rectangle, without the padding of bounds(). For content smaller than the view
    // `hidden` is negative, and 0 and 1 still align the low and high edges.
    Rect content_rect = bounds_in(*vp, *c);
    float hidden = content_rect.size()[a] - view.size()[a];
    // View 0..100 and content 400 long hide 300, so 0.5 puts the content's low edge at -150.
    float want_min = view.min[a] - v * hidden;
    Vec2 d{0};
    d[a] = want_min - content_rect.min[a];
    move_content(d);
    // Shifts the remembered position by the same jump, or late_update() would take it for drag
    // speed.
    prev_content_min_[a] += d[a];
}

float ScrollRect::horizontal_normalized_position() const { return normalized(0); }
float ScrollRect::vertical_normalized_position() const { return normalized(1); }
void ScrollRect::set_horizontal_normalized_position(float v) { set_normalized(0, v); }
void ScrollRect::set_vertical_normalized_position(float v) { set_normalized(1, v); }
void ScrollRect::set_normalized_position(Vec2 v) {
    set_normalized(0, v.x);
    set_normalized(1, v.y);
}

void ScrollRect::sync_clip() {
    RectTransform* v = viewport_rect();
    if (clipping_.get() == v) return;
    // clipping_ remembers who carries the flag, so a replaced viewport stops clipping.
    if (RectTransform* old = clipping_.get()) old->clip_children = false;
    if (v) v->clip_children = true;
    clipping_ = v;
}

void ScrollRect::on_enable() {
    sync_clip();
    // A position from before the pause would otherwise be read as one frame's movement.
    have_prev_ = false;
}

void ScrollRect::on_disable() {
    // The viewport still shows only what lies in it while the list cannot be dragged.
    dragging_ = false;
    velocity_ = Vec2(0);
}

void ScrollRect::on_begin_drag(const PointerEvent& e) {
    if (e.button != 0 || !content) return;
    Bounds b;
    if (!bounds(b)) return;
    dragging_ = true;
    velocity_ = Vec2(0);
    // From where the finger went down, so the content stays under it from the first pixel.
    pointer_start_ = to_view(e.canvas_press_position);
    // Unpadded, like the position on_drag() compares it with.
    content_start_ = bounds_in(*viewport_rect(), *content).min;
}

void ScrollRect::on_drag(const PointerEvent& e) {
    if (!dragging_ || e.button != 0) return;
    RectTransform* vp = viewport_rect();
    RectTransform* c = content.get();
    if (!vp || !c) return;
    Vec2 drag = to_view(e.canvas_position) - pointer_start_;
    if (!horizontal) drag.x = 0;
    if (!vertical) drag.y = 0;
    Vec2 current = bounds_in(*vp, *c).min;
    // Measured from the start of the drag instead of summed per event, so movement lost at an edge
    // does not build up an error. A locked axis has no drag and is held at its start.
    Vec2 delta = content_start_ + drag - current;
    Bounds b;
    if (!bounds(b)) return;
    Vec2 off = offset_for(b, delta);
    if (movement == ScrollMovement::clamped) {
        delta += off;
    } else if (movement == ScrollMovement::elastic) {
        // Adding the offset alone would stop at the edge; subtracting rubber() lets the damped
        // part of the overshoot through.
        for (int a = 0; a < 2; ++a)
            if (off[a] != 0) delta[a] += off[a] - rubber(off[a], b.view.size()[a]);
    }
    move_content(delta);
}

void ScrollRect::on_end_drag(const PointerEvent& e) {
    // velocity_ keeps its last measured value, which is what the glide starts from.
    if (e.button == 0) dragging_ = false;
}

void ScrollRect::late_update() {
    sync_clip();  // the viewport may have been set after the scroll view was enabled
    Bounds b;
    if (!bounds(b)) return;
    const float dt = time().unscaled_delta_time();
    // Also protects the division by dt below.
    if (dt <= 0) return;
    Vec2 offset = offset_for(b, Vec2(0));
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 delta{0};
        for (int a = 0; a < 2; ++a) {
            if (movement == ScrollMovement::elastic && offset[a] != 0) {
                float pos = b.content.min[a];
                float v = velocity_[a];
                delta[a] = smooth_damp(pos, pos + offset[a], v, elasticity, dt) - pos;
                velocity_[a] = v;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a
                // speed of 1000 falls to about 135 after one second.
                velocity_[a] *= std::pow(deceleration_rate, dt);
                // Exponential decay would not reach zero by itself in reasonable time, so slow
                // glides are cut off.
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                delta[a] = velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movement == ScrollMovement::clamped) {
            // Also brings back content that was already out of bounds without any speed, for
            // example after a resize.
            Vec2 off = offset_for(b, delta);
            for (int a = 0; a < 2; ++a)
                if (off[a] != 0) {
                    delta[a] += off[a];
                    velocity_[a] = 0;  // stopped by the edge
                }
        }
        move_content(delta);
        // Measures again, so that the position stored below includes this frame's move.
        bounds(b);
    }
    if (dragging_ && inertia && have_prev_) {
        Vec2 now = (b.content.min - prev_content_min_) / dt;
        // A running average that evens out jittery input: at 60 frames per second each new
        // measurement counts for about a sixth. Holding still before release lets the speed fade.
        velocity_ = glm::mix(velocity_, now, std::min(1.f, dt * 10));
    }
    prev_content_min_ = b.content.min;
    have_prev_ = true;
}

}  // namespace engine
