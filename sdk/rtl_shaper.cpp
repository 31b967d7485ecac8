#include "sdk/rtl_shaper.hpp"

#include "engine/utf8.hpp"

#include <fribidi.h>

#include <numeric>
#include <vector>

namespace sdk {

namespace {

void rtl_decode(std::string_view s, std::vector<FriBidiChar>& out) {
    out.clear();
    out.reserve(s.size());  // never more code points than bytes
    for (std::size_t i = 0; i < s.size();) out.push_back(engine::next_code_point(s, i));
}

void rtl_encode(const FriBidiChar* text, std::size_t n, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        const FriBidiChar c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

void shape_line(std::string_view line, std::string& out) {
    if (line.empty()) return;
    // Decoded here rather than by FriBidi's own converter, which trusts its input: it reads
    // past the end of a sequence cut short and drops the rest of the line at a bad byte.
    std::vector<FriBidiChar> text;
    rtl_decode(line, text);
    const std::size_t n = text.size();
    const auto len = static_cast<FriBidiStrIndex>(n);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    std::vector<FriBidiArabicProp> joining(n);
    std::vector<FriBidiStrIndex> map(n);
    std::iota(map.begin(), map.end(), 0);

    fribidi_get_bidi_types(text.data(), len, types.data());
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()) == 0) {
        rtl_encode(text.data(), n, out);  // fribidi could not work on it: show it as it came
        return;
    }
    // A line that holds right-to-left letters is broken for display from its right end (see
    // the header): a space inside a left-to-right run ("W A S D", "LEVEL 2") becomes a no-break
    // space, so a run stays whole on one line and its words keep their order.
    bool right_to_left = false;
    for (std::size_t i = 0; i < n && !right_to_left; ++i) right_to_left = FRIBIDI_IS_LETTER(types[i]) && FRIBIDI_IS_RTL(types[i]);
    if (right_to_left)
        for (std::size_t i = 0; i < n; ++i)
            if (text[i] == ' ' && !FRIBIDI_LEVEL_IS_RTL(levels[i])) text[i] = 0x00A0;
    // Combining marks (a shadda, a fatha) follow their letter in the visual order, as a painter
    // that sets marks over the glyph before them expects.
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC | FRIBIDI_FLAG_REORDER_NSM;
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), len, joining.data(), text.data());
    if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), text.data(), map.data()) == 0) {
        rtl_decode(line, text);
        rtl_encode(text.data(), text.size(), out);
        return;
    }

    // A ligature (lam-alef) leaves a zero-width no-break space where its second letter was.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] != 0xFEFF) text[kept++] = text[i];
    rtl_encode(text.data(), kept, out);
}

}  // namespace

bool has_rtl_letters(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Below U+0590 nothing reads right to left.
        if (static_cast<unsigned char>(text[i]) < 0xD6) {
            ++i;
            continue;
        }
        const FriBidiCharType type = fribidi_get_bidi_type(engine::next_code_point(text, i));
        if (FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type)) return true;
    }
    return false;
}

std::string shape_for_display(std::string_view text) {
    return has_rtl_letters(text) ? shape_rtl(text) : std::string(text);
}

std::string shape_rtl(std::string_view logical_text) {
    std::string out;
    out.reserve(logical_text.size() * 3 / 2);
    std::size_t begin = 0;
    while (true) {
        std::size_t end = logical_text.find('\n', begin);
        shape_line(logical_text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin), out);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        begin = end + 1;
    }
    return out;
}

}  // namespace sdk
