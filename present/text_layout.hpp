#pragma once
// How the interface sets a line of text: where each glyph goes and where a right-to-left line
// breaks. Right-to-left lines arrive shaped into visual order (sdk/rtl_shaper.hpp), so they read
// from their right end: a paragraph too wide for its box is broken from the right, its top line
// being the rightmost stretch that fits. A combining mark (a shadda, a fatha, an accent) has no
// advance of its own and is centred over the glyph it follows, raised clear of a tall letter or
// lowered clear of a deep one. Knows fonts only through `TextMetrics`; the painter draws.

#include "engine/utf8.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace present {

// A glyph at the size being drawn, in pixels: its advance and its ink box from the pen
// position on the line's top edge (y down).
struct GlyphBox {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual GlyphBox glyph(char32_t c) const = 0;
};

// A stretch of a text, in bytes.
struct TextSpan {
    std::size_t begin = 0, end = 0;
};

// Where to draw a glyph: its pen position from the line's left end and top edge.
struct PlacedGlyph {
    char32_t c = 0;
    float x = 0, y = 0;
};

// The next code point of UTF-8 `s` at byte `i`, moving `i` past it; U+FFFD for a bad sequence.
using engine::next_code_point;
// A strong right-to-left letter (Hebrew, Arabic and their presentation forms).
bool right_to_left_letter(char32_t c);
// A mark that combines with the glyph before it.
bool combining_mark(char32_t c);
// Whether a line holds a right-to-left letter, and so reads from its right end.
bool reads_right_to_left(std::string_view line);

// Breaks a right-to-left paragraph (no '\n') into lines no wider than `width`, at spaces
// (U+0020) only, top line first; spans are bytes of `paragraph`. A stretch with no space that
// is wider than `width` stays whole on a line of its own. The spaces where a line breaks are
// on neither line.
void break_right_to_left(std::string_view paragraph, float width, const TextMetrics& metrics, std::vector<TextSpan>& lines);

// Sets the glyphs of one line left to right (control characters are left out); returns the
// line's width. `placed` is cleared first.
float place_line(std::string_view line, const TextMetrics& metrics, std::vector<PlacedGlyph>& placed);

}  // namespace present
