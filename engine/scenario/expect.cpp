#include "engine/scenario/expect.hpp"

#include <charconv>
#include <cmath>

#include "engine/runtime.hpp"

namespace engine::scenario {

std::string in_quotes(std::string_view text) {
    std::string s = "\"";
    s.append(text);
    s += '"';
    return s;
}

std::string describe(const Value& value) {
    switch (value.kind()) {
        case ValueKind::none: return "nothing";
        case ValueKind::string: return in_quotes(value.as_string()) + " (string)";
        case ValueKind::object: return value.to_string() + " (object)";
        default: return value.to_string() + " (" + kind_name(value.kind()) + ")";
    }
}

namespace {
template <class T>
bool read_number(const std::string& t, T& out) {
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return !t.empty() && r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool matches(const Value& actual, const Word& expected) {
    const std::string& t = expected.text;
    switch (actual.kind()) {
        case ValueKind::none: return t.empty() || (!expected.quoted && t == "none");
        case ValueKind::boolean: {
            if (expected.quoted) return false;
            bool yes = t == "yes" || t == "true" || t == "1";
            bool no = t == "no" || t == "false" || t == "0";
            return actual.as_bool() ? yes : no;
        }
        case ValueKind::integer: {
            int v = 0;
            return !expected.quoted && read_number(t, v) && v == actual.as_int();
        }
        case ValueKind::real: {
            double v = 0;
            if (expected.quoted || !read_number(t, v) || !std::isfinite(v)) return false;
            // Compare as the game stores it: the expected figure rounded to a 32-bit float.
            return std::fabs(double(actual.as_float()) - double(float(v))) <= 1e-4;
        }
        case ValueKind::string: return actual.as_string() == t;
        case ValueKind::object: return actual.to_string() == t;
    }
    return false;
}

GameObject& object_at(Context& ctx, const std::string& path) {
    GameObject* o = ctx.runtime().find_path(path);
    if (!o) ctx.expected("an object at " + path, "none");
    return *o;
}

}  // namespace engine::scenario
