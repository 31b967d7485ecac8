/*
 * Turns pointer positions along a track into a value, and the value back into the places of the
 * fill and handle. Changes to the value go through set(), which clamps, stores, lays out and only
 * then notifies, so listeners find the slider already up to date.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

int Slider::axis() const {
    return direction == SliderDirection::bottom_to_top || direction == SliderDirection::top_to_bottom ? 1 : 0;
}
bool Slider::reversed() const {
    return direction == SliderDirection::right_to_left || direction == SliderDirection::top_to_bottom;
}

float Slider::clamp_value(float v) const {
    // The range may run backwards, while std::clamp needs its bounds in order.
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    // NaN would pass through std::clamp unchanged, since its comparisons are all false.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    return v;
}

// Clamps on reading too, because the range fields are public and can change after the value was
// stored.
float Slider::value() const { return clamp_value(value_); }
void Slider::set_value(float v) { set(v, true); }
void Slider::set_value_without_notify(float v) { set(v, false); }

float Slider::normalized_value() const {
    if (max_value == min_value) return 0;
    // Works for a backward range as well: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - min_value) / (max_value - min_value), 0.f, 1.f);
}

void Slider::set_normalized_value(float n) { set_value(min_value + (max_value - min_value) * n); }

void Slider::set(float v, bool notify) {
    // The old value as seen in the current range: if 8 is stored and the maximum is now 5, setting
    // 5 does not notify.
    const float old = value();
    value_ = clamp_value(v);
    layout();
    if (notify && value_ != old) on_value_changed.invoke(value_);
}

void Slider::on_enable() {
    Selectable::on_enable();
    layout();
}

namespace {

// Places `child` so that its rectangle's centre lies on `slider_point` (slider space) along
// `axis`, optionally giving it `length` on that axis.
void place(const RectTransform& slider, RectTransform& child, int axis, Vec2 slider_point, float length) {
    // A negative length keeps the child's own size.
    if (length >= 0) child.size[axis] = length;
    Vec2 canvas = slider.to_canvas(slider_point);
    GameObject* parent = child.game_object().parent();
    Vec3 target = parent ? parent->transform().inverse_transform_point({canvas.x, canvas.y, 0})
                         : Vec3(canvas.x, canvas.y, 0);
    Vec3 p = child.transform().local_position();
    float scale = child.transform().local_scale()[axis];
    // The local position is that of the pivot, so it is shifted to bring the centre onto the
    // target: with pivot 0, size 40 and scale 1 it lies 20 before it.
    p[axis] = target[axis] - (0.5f - child.pivot[axis]) * child.size[axis] * scale;
    child.transform().set_local_position(p);
}

}  // namespace

void Slider::layout() {
    RectTransform* track = game_object().get<RectTransform>();
    if (!track) return;
    const int a = axis();
    const Rect r = track->local_rect();
    const float start = reversed() ? r.max[a] : r.min[a];
    const float len = r.max[a] - r.min[a];
    const float n = normalized_value();
    // On a reversed track of 0..200, a share of 0.25 starts at 200 and ends at 150, so the fill is
    // centred on 175 with length 50.
    const float at = reversed() ? start - n * len : start + n * len;
    Vec2 point = r.center();
    if (RectTransform* fill = fill_rect.get()) {
        point[a] = (start + at) * 0.5f;
        place(*track, *fill, a, point, n * len);
    }
    if (RectTransform* handle = handle_rect.get()) {
        point[a] = at;
        place(*track, *handle, a, point, -1);
    }
}

void Slider::follow_pointer(Vec2 canvas_point) {
    RectTransform* track = game_object().get<RectTransform>();
    if (!track) return;
    const int a = axis();
    const Rect r = track->local_rect();
    const float len = r.max[a] - r.min[a];
    if (len <= 0) return;
    // Removing the grab offset yields the point where the handle's centre belongs.
    float along = track->to_local(canvas_point)[a] - grab_offset_;
    float n = (along - r.min[a]) / len;
    if (reversed()) n = 1 - n;
    set_normalized_value(std::clamp(n, 0.f, 1.f));
}

void Slider::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    if (e.button != 0 || !interactable()) return;
    e.use_drag_threshold = false;  // the value follows the pointer from the first pixel
    grab_offset_ = 0;
    RectTransform* track = game_object().get<RectTransform>();
    RectTransform* handle = handle_rect.get();
    if (track && handle && handle->contains(e.canvas_position)) {
        const int a = axis();
        // Pressed at 130 with the centre at 120, the offset is 10, so a drag event still at 130
        // gives 120 and the handle does not jump.
        grab_offset_ = track->to_local(e.canvas_position)[a] - track->to_local(handle->canvas_center())[a];
        return;  // a press on the handle does not move it
    }
    follow_pointer(e.canvas_position);
}

void Slider::on_drag(const PointerEvent& e) {
    if (e.button != 0 || !interactable()) return;
    follow_pointer(e.canvas_position);
}

}  // namespace engine
