#include "present/text_layout.hpp"

#include <fribidi.h>

#include <limits>

namespace present {

namespace {

// Marks that sit under their letter: the Arabic kasra, kasratan, hamza and alef below and their
// kin, and the Latin marks below. Every other mark sits above.
bool text_layout_mark_below(char32_t c) {
    switch (c) {
        case 0x064D: case 0x0650: case 0x0655: case 0x0656: case 0x065C: case 0x065F:
        case 0x06E3: case 0x06EA: case 0x06ED:
        case 0x0345:
            return true;
        default:
            return (c >= 0x0316 && c <= 0x0319) || (c >= 0x031C && c <= 0x0333) || (c >= 0x0339 && c <= 0x033C) ||
                   (c >= 0x0347 && c <= 0x0349) || (c >= 0x0353 && c <= 0x0356);
    }
}

// A control character ('\r' of a Windows line end) has no glyph and takes no room.
bool text_layout_control(char32_t c) { return c < 0x20 && c != '\t'; }

float text_layout_width(std::string_view s, const TextMetrics& metrics) {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = next_code_point(s, i);
        if (!combining_mark(c) && !text_layout_control(c)) w += metrics.glyph(c).advance;
    }
    return w;
}

}  // namespace

bool right_to_left_letter(char32_t c) {
    if (c < 0x0590) return false;
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type);
}

bool combining_mark(char32_t c) { return c >= 0x0300 && fribidi_get_bidi_type(c) == FRIBIDI_TYPE_NSM; }

bool reads_right_to_left(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (static_cast<unsigned char>(line[i]) < 0xD6) {  // nothing below U+0590 reads right to left
            ++i;
            continue;
        }
        if (right_to_left_letter(next_code_point(line, i))) return true;
    }
    return false;
}

void break_right_to_left(std::string_view paragraph, float width, const TextMetrics& metrics, std::vector<TextSpan>& lines) {
    const float space = metrics.glyph(' ').advance;
    const std::size_t first = lines.size();
    std::size_t end = paragraph.size();
    while (true) {
        while (end > 0 && paragraph[end - 1] == ' ') --end;
        if (end == 0) break;
        // Words are taken leftwards, from the line's reading start, while they fit.
        std::size_t start = end, pos = end;
        float taken = 0;
        while (pos > 0) {
            std::size_t word_end = pos;
            while (word_end > 0 && paragraph[word_end - 1] == ' ') --word_end;
            if (word_end == 0) break;
            const std::size_t space_before = paragraph.rfind(' ', word_end - 1);
            const std::size_t word_begin = space_before == std::string_view::npos ? 0 : space_before + 1;
            const float gap = float(pos - word_end) * space;
            const float word = text_layout_width(paragraph.substr(word_begin, word_end - word_begin), metrics);
            if (start != end && width > 0 && taken + gap + word > width) break;
            taken += gap + word;
            start = pos = word_begin;
        }
        lines.push_back({start, end});
        end = start;
    }
    if (lines.size() == first) lines.push_back({0, 0});  // an empty paragraph is an empty line
}

float place_line(std::string_view line, const TextMetrics& metrics, std::vector<PlacedGlyph>& placed) {
    placed.clear();
    float pen = 0;
    // The glyph the next mark belongs to, and the room used so far above and below it.
    bool have_base = false;
    GlyphBox base;
    float base_pen = 0, top = 0, bottom = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t c = next_code_point(line, i);
        if (text_layout_control(c)) continue;
        const GlyphBox g = metrics.glyph(c);
        if (combining_mark(c) && have_base) {
            const bool has_ink = base.x1 > base.x0;
            const float centre = base_pen + (has_ink ? (base.x0 + base.x1) * 0.5f : base.advance * 0.5f);
            const float x = centre - (g.x0 + g.x1) * 0.5f;
            const float gap = (g.y1 - g.y0) * 0.25f;
            float y = 0;
            if (text_layout_mark_below(c)) {
                if (g.y0 - gap < bottom) y = bottom + gap - g.y0;
                bottom = g.y1 + y;
            } else {
                if (g.y1 + gap > top) y = top - gap - g.y1;
                top = g.y0 + y;
            }
            placed.push_back({c, x, y});
            continue;
        }
        placed.push_back({c, pen, 0});
        if (combining_mark(c)) continue;  // a mark with nothing before it keeps its own place
        have_base = true;
        base = g;
        base_pen = pen;
        // A glyph without ink (a space) leaves a mark where the font puts it.
        const bool ink = g.y1 > g.y0;
        top = ink ? g.y0 : std::numeric_limits<float>::max();
        bottom = ink ? g.y1 : std::numeric_limits<float>::lowest();
        pen += g.advance;
    }
    return pen;
}

}  // namespace present
