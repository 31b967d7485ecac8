#pragma once
// A text label. The text is shown as given (right-to-left languages arrive already shaped).

#include <string>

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

    Text() { color = {0.2f, 0.2f, 0.2f, 1}; }
};

}  // namespace engine
