#pragma once
// A slider: a value between min_value and max_value, set by pressing or dragging along the
// slider's own rectangle (the track). Pressing the handle keeps the grab point under the
// pointer; pressing elsewhere on the track jumps there.
//
// The fill and handle rectangles, when set, are laid out to show the value: the fill spans
// the track from its start to the value, the handle sits at the value (both keep their size
// across the track). They are children of the slider, or of unscaled children of it.
//
// set_value() fires on_value_changed when the value changes; set_value_without_notify() does
// not. A binding without a fixed argument receives the value when its operation takes a float.

#include "engine/ui/binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class RectTransform;

enum class SliderDirection { left_to_right, right_to_left, bottom_to_top, top_to_bottom };

class Slider : public Selectable {
public:
    float min_value = 0;
    float max_value = 1;
    bool whole_numbers = false;
    SliderDirection direction = SliderDirection::left_to_right;
    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    ActionList<float> on_value_changed;

    // The value, within the current range.
    float value() const;
    void set_value(float v);
    void set_value_without_notify(float v);
    // 0 at min_value, 1 at max_value.
    float normalized_value() const;
    void set_normalized_value(float n);

    void on_enable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    float clamp_value(float v) const;
    void set(float v, bool notify);
    void layout();
    void follow_pointer(Vec2 canvas_point);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    float grab_offset_ = 0;  // track units between the pointer and the handle's centre
};

}  // namespace engine
