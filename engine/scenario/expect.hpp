#pragma once
// Helpers for commands that compare what the game holds with what a script expects, so every
// command words its failures the same way.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/command.hpp"
#include "engine/transform.hpp"
#include "engine/value.hpp"

namespace engine {
class GameObject;
class Runtime;
}

namespace engine::scenario {

// "text" in double quotes.
std::string in_quotes(std::string_view text);
// A value with its kind for failure messages: 3 (int), 0.5 (float), "abc" (string).
std::string describe(const Value& value);
// Whether a script word equals a value of the game: ints exactly, floats within 1e-4, bools as
// yes|no|true|false|1|0, strings (and object paths) as text; "none" or "" for nothing.
bool matches(const Value& actual, const Word& expected);
// A number as a script would write it, to four decimals: 0.5, 12, -3.25.
std::string number(double v);
// "(x, y, z)" and "(r, g, b, a)" with number().
std::string describe(Vec3 v);
std::string describe(Vec4 v);

// The object at a scenario path: "a/b/c" from a root named a, "*/b/c" from the first b anywhere
// (active or not; see Runtime::find_path), "tag:T" for the first active object tagged T, or
// "tag:T/a/b" for the object a/b below the first active object tagged T that has one.
// A path that names no object is a script error (Malformed: exit 2); "tag:T" with no active
// object so tagged is a failure, as the game decides which objects carry a tag.
GameObject& object_at(Context& ctx, const std::string& path);
// The same lookup without failing: nullptr when the path names nothing now.
GameObject* find_object(Runtime& runtime, const std::string& path);
// Every object a path names: the one object of a path, or those of all active objects tagged T.
std::vector<GameObject*> objects_at(Context& ctx, const std::string& path);
// "components: A, B" or "no components", for failures that name what an object holds.
std::string component_list(const GameObject& object);
// The component T of the object at `path`, or a failure "expected <noun> at PATH, got none".
template <class T>
T& component_at(Context& ctx, const std::string& path, std::string_view noun);

}  // namespace engine::scenario

#include "engine/game_object.hpp"

template <class T>
T& engine::scenario::component_at(Context& ctx, const std::string& path, std::string_view noun) {
    GameObject& o = object_at(ctx, path);
    T* c = o.get<T>();
    if (!c) ctx.expected(std::string(noun) + " at " + path, "none (" + component_list(o) + ")");
    return *c;
}
