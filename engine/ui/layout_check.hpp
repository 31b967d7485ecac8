#pragma once
// What a player sees of the interface now, checked for the faults that spoil a screen:
//
//   overlap        two controls a player can press lie over each other
//   covered        something lies over part of a control (presses there go elsewhere) or over
//                  part of a text
//   off_screen     a control or a text reaches past the screen's edge
//   text_too_big   a text needs more room than its rectangle gives it
//   low_contrast   a text stands out from what lies under it by less than 3:1 (relative
//                  luminance, as readability guidelines measure it)
//
// It reads the interface's own rectangles, colours and pictures, and the immediate-mode layer
// as the window paints it, so it runs headless. What lies under everything (the 3D view, or
// the window's black) is taken to be anything from black to white. The window's painter knows
// the font and the pictures and supplies their sizes and colours (present/ui_looks.hpp), so the
// checks measure what the window draws.
//
//   engine::layout::Report r = engine::layout::check_screen(runtime, looks);
//   for (const auto& f : r.findings) std::cout << f.describe() << "\n";

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas_space.hpp"

namespace engine {
class Runtime;
}

namespace engine::layout {

// Sizes of texts and colours of pictures, as the window draws them.
struct Looks {
    // Width and height in canvas pixels of `text` at `size` canvas pixels, its lines wrapped at
    // `wrap_width` (0: only at line breaks).
    std::function<Vec2(std::string_view text, float size, float wrap_width)> measure;
    // The colour (straight alpha) of the content picture `name` at `uv` (0..1, origin bottom left).
    std::function<Vec4(std::string_view name, Vec2 uv)> picture;
};

enum class Fault { overlap, covered, off_screen, text_too_big, low_contrast };
std::string_view fault_name(Fault f);

struct Finding {
    Fault fault;
    std::string subject;  // the element's path ("MenuCanvas/main_menu_panel/free_coins")
    std::string other;    // what it overlaps or what covers it
    std::string detail;   // the numbers
    std::string describe() const;
};

struct Options {
    float min_contrast = 3;
    // A text under a layer at least this opaque is not seen (a screen dimmed behind a panel).
    float hiding_alpha = 0.5f;
};

// A control a player can press now, or a text a player can read now.
struct Seen {
    std::string path;
    Rect rect;          // canvas pixels: a control's press area, a text's ink
    std::string text;   // a text's text, or a control's caption (its first text)
};

struct Report {
    std::vector<Finding> findings;
    std::vector<Seen> controls;
    std::vector<Seen> texts;
    Vec2 screen{0};  // the screen's canvas the checks ran on
};

// Checks the interface as the last frame left it.
Report check_screen(Runtime& runtime, const Looks& looks, const Options& options = {});

// Relative luminance of a colour (its alpha ignored) and the contrast ratio of two colours.
float luminance(Vec4 colour);
float contrast(Vec4 a, Vec4 b);

}  // namespace engine::layout
