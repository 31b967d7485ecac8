#pragma once
// The small argument type of named operations: nothing, bool, int, float, string or an object.

#include <string>
#include <string_view>
#include <variant>

#include "engine/ref.hpp"

namespace engine {

class GameObject;

enum class ValueKind { none, boolean, integer, real, string, object };

const char* kind_name(ValueKind kind);

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(i) {}
    Value(float f) : v_(f) {}
    Value(double d) : v_(static_cast<float>(d)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Ref<GameObject> o) : v_(o) {}
    Value(GameObject& o);

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool is_none() const { return kind() == ValueKind::none; }

    bool as_bool() const { return std::get<bool>(v_); }
    int as_int() const { return std::get<int>(v_); }
    // Ints widen to floats, as callers expect of a numeric argument.
    float as_float() const { return kind() == ValueKind::integer ? float(std::get<int>(v_)) : std::get<float>(v_); }
    const std::string& as_string() const { return std::get<std::string>(v_); }
    Ref<GameObject> as_object() const { return std::get<Ref<GameObject>>(v_); }

    // Human-readable form for logs and dumps.
    std::string to_string() const;

    // Scenario and command-line form: an int when the text reads as one, a float when it has a
    // decimal point and reads as a number, otherwise the text itself.
    static Value parse(std::string_view text);

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>> v_;
};

}  // namespace engine
