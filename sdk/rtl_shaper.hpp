#pragma once
// Right-to-left text shaping for display: Arabic letters take their joined presentation forms
// and the characters are put in visual (left-to-right screen) order, so a plain text painter
// shows them correctly. Lines are shaped one at a time. Invalid UTF-8 is replaced, never trusted.

#include <string>
#include <string_view>

namespace sdk {

// UTF-8 in, UTF-8 out.
std::string shape_rtl(std::string_view logical_text);

}  // namespace sdk
