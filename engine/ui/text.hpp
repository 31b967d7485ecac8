#pragma once
// A text label. The text is shown as given (right-to-left languages arrive already shaped).

#include <string>
#include <string_view>

#include "engine/ui/graphic.hpp"

namespace engine {

enum class TextAnchor {
    upper_left, upper_center, upper_right,
    middle_left, middle_center, middle_right,
    lower_left, lower_center, lower_right,
};

class Text : public Graphic {
public:
    std::string text;
    float font_size = 24;  // canvas pixels
    TextAnchor alignment = TextAnchor::middle_center;
    bool bold = false;
    // Lines that do not fit the rectangle's width wrap; the rest overflow.
    bool wrap = true;
    // A text too big for its rectangle at font_size is set smaller, down to this size (0: never):
    // a caption whose translation runs long still fits its button.
    float min_font_size = 0;

    Text() { color = {0.2f, 0.2f, 0.2f, 1}; }
};

// The size `t` is set at in a rectangle of `box` canvas pixels: its font size, or the largest
// size down to its min_font_size at which it fits. `measure(text, size, wrap_width)` gives the
// width and height the text takes at a size (the window's font knows; see present/ui_painter).
template <class Measure>
float fitted_font_size(const Text& t, Vec2 box, Measure&& measure) {
    float size = t.font_size;
    if (!(t.min_font_size > 0) || t.min_font_size >= size || t.text.empty()) return size;
    auto fits = [&](float s) {
        const Vec2 need = measure(std::string_view(t.text), s, t.wrap ? box.x : 0.0f);
        return need.x <= box.x + 0.5f && need.y <= box.y + 0.5f;
    };
    while (size > t.min_font_size && !fits(size)) size = std::max(t.min_font_size, size - 1);
    return size;
}

}  // namespace engine
