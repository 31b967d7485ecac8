#include "sdk/rtl_shaper.hpp"

#include <fribidi.h>

#include <numeric>
#include <vector>

namespace sdk {

namespace {

void shape_line(std::string_view line, std::string& out) {
    if (line.empty()) return;
    // UTF-8 never has more code points than bytes.
    std::vector<FriBidiChar> text(line.size() + 1);
    FriBidiStrIndex len = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                     static_cast<FriBidiStrIndex>(line.size()), text.data());
    if (len <= 0) return;
    const auto n = static_cast<std::size_t>(len);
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
        out.append(line);  // fribidi could not work on it: show it as it came
        return;
    }
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape(flags, levels.data(), len, joining.data(), text.data());
    if (fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), text.data(), map.data()) == 0) {
        out.append(line);
        return;
    }

    // A ligature (lam-alef) leaves a zero-width no-break space where its second letter was.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] != 0xFEFF) text[kept++] = text[i];
    std::vector<char> utf8(kept * 4 + 1);
    FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text.data(), static_cast<FriBidiStrIndex>(kept), utf8.data());
    out.append(utf8.data(), static_cast<std::size_t>(bytes));
}

}  // namespace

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
