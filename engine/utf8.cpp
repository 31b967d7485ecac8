/*
 * Decodes one code point: the lead byte gives the length and first bits, and each continuation
 * byte adds six more.
 */
#include "engine/utf8.hpp"

namespace engine {

char32_t next_code_point(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Zero marks bytes that cannot lead: continuations, C0 and C1, and F5 upwards.
    const std::size_t len = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
    std::size_t k = 1;
    for (; len > 1 && k < len && i + k < s.size(); ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        const unsigned lo = k > 1 ? 0x80 : b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = k > 1 ? 0xBF : b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        if (next < lo || next > hi) break;
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        c = (c << 6) | (next & 0x3Fu);
    }
    if (len == 0 || k < len) {
        // Skips only the bytes accepted so far: in E2 82 41 the 41 is decoded next as its own
        // character.
        i += len == 0 ? 1 : k;
        return 0xFFFD;
    }
    i += len;
    return c;
}

}  // namespace engine
