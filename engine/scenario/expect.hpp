#pragma once
// Helpers for commands that compare what the game holds with what a script expects, so every
// command words its failures the same way.

#include <string>
#include <string_view>

#include "engine/scenario/command.hpp"
#include "engine/value.hpp"

namespace engine {
class GameObject;
}

namespace engine::scenario {

// "text" in double quotes.
std::string in_quotes(std::string_view text);
// A value with its kind for failure messages: 3 (int), 0.5 (float), "abc" (string).
std::string describe(const Value& value);
// Whether a script word equals a value of the game: ints exactly, floats within 1e-4, bools as
// yes|no|true|false|1|0, strings (and object paths) as text; "none" or "" for nothing.
bool matches(const Value& actual, const Word& expected);
// The object at a scenario path (see Runtime::find_path), or a failure naming the path.
GameObject& object_at(Context& ctx, const std::string& path);

}  // namespace engine::scenario
