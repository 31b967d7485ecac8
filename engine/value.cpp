/*
 * Converts values of several kinds to text and reads text back as the narrowest kind that fits:
 * integer, then real, then string. The way back does not always restore the kind, since an
 * object's path returns as a string and a real 5 prints as "5", which reads as an integer.
 */
#include "engine/value.hpp"

#include <charconv>
#include <cmath>

#include "engine/game_object.hpp"

namespace engine {

const char* kind_name(ValueKind kind) {
    switch (kind) {
        case ValueKind::none: return "nothing";
        case ValueKind::boolean: return "bool";
        case ValueKind::integer: return "int";
        case ValueKind::real: return "float";
        case ValueKind::string: return "string";
        case ValueKind::object: return "object";
    }
    return "?";
}

Value::Value(GameObject& o) : v_(Ref<GameObject>(o)) {}

bool Value::operator==(const Value& o) const { return v_ == o.v_; }

std::string Value::to_string() const {
    switch (kind()) {
        case ValueKind::none: return "";
        case ValueKind::boolean: return as_bool() ? "true" : "false";
        case ValueKind::integer: return std::to_string(as_int());
        case ValueKind::real: {
            char buf[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // float. It adds no terminator, so r.ptr marks the end.
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<float>(v_));
            return std::string(buf, r.ptr);
        }
        case ValueKind::string: return as_string();
        case ValueKind::object: {
            GameObject* o = as_object().get();
            return o ? o->path() : "(none)";
        }
    }
    return "";
}

Value Value::parse(std::string_view text) {
    if (text.empty()) return Value(std::string());
    const char* b = text.data();
    const char* e = b + text.size();
    const char* p = b;
    if (*p == '+') ++p;  // from_chars does not take a leading plus
    int i = 0;
    auto ri = std::from_chars(p, e, i);
    // The whole text must be used up, so "12abc" stays a string.
    if (ri.ec == std::errc() && ri.ptr == e) return Value(i);
    // Requiring a point keeps "1e5", "inf" and integers too large for int as strings.
    if (text.find('.') != std::string_view::npos) {
        float f = 0;
        auto rf = std::from_chars(p, e, f);
        if (rf.ec == std::errc() && rf.ptr == e && std::isfinite(f)) return Value(f);
    }
    return Value(std::string(text));
}

}  // namespace engine
