#pragma once
// Right-to-left text shaping for display: Arabic letters take their joined presentation forms
// and the characters are put in visual (left-to-right screen) order, so a text painter draws
// them left to right. Lines are shaped one at a time. Invalid UTF-8 is replaced, never trusted.
//
// What a painter must know of a shaped line that holds right-to-left letters:
// - it reads from its right end, so when it is too wide for its box it is broken from the right:
//   the top line is the rightmost stretch that fits, up to a space;
// - a space inside a left-to-right run (a Latin word pair, a number with its unit) is a no-break
//   space (U+00A0), so a run is never split and the breaks above keep the reading order;
// - a combining mark (shadda, fatha, kasra) comes right after the letter it sits on.
// A text is shaped once: shaping a shaped text again turns it back to front.

#include <string>
#include <string_view>

namespace sdk {

// UTF-8 in, UTF-8 out.
std::string shape_rtl(std::string_view logical_text);

// Whether `text` holds a right-to-left letter (Arabic, Hebrew, their presentation forms).
bool has_rtl_letters(std::string_view text);

// A text shown as written (a name, a title from a download): shaped when it holds a
// right-to-left letter, else as it came.
std::string shape_for_display(std::string_view text);

}  // namespace sdk
