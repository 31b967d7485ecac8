#pragma once
// Strict UTF-8 decoding, shared by the text painter and the right-to-left shaper.

#include <cstddef>
#include <string_view>

namespace engine {

// The code point of UTF-8 `s` that begins at byte `i`, moving `i` past it. A byte that does not
// begin a well-formed sequence (a stray continuation, an overlong form, a surrogate, a value past
// U+10FFFF, a sequence cut short) reads as one U+FFFD and decoding goes on after it; never reads
// past the text. `i` must be below `s.size()`.
char32_t next_code_point(std::string_view s, std::size_t& i);

}  // namespace engine
