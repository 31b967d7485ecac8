/*
 * Maps names to getter and setter pairs, which the `of` overloads build around a reference to the
 * caller's own field, so reads and writes act on that field directly and it must outlive the
 * entry.
 */
#include "engine/values.hpp"

namespace engine {

void Values::add(std::string name, Entry entry) { entries_[std::move(name)] = std::move(entry); }

std::optional<Value> Values::get(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.get();
}

// Const because it changes the field behind the entry, not the table. An unknown name gives false
// before `it` is dereferenced.
bool Values::set(std::string_view name, const Value& value) const {
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.set(value);
}

Values::Entry Values::of(int& field) {
    return {[&field] { return Value(field); },
            [&field](const Value& v) {
                if (v.kind() != ValueKind::integer) return false;
                field = v.as_int();
                return true;
            }};
}
Values::Entry Values::of(float& field) {
    return {[&field] { return Value(field); },
            [&field](const Value& v) {
                // Ints pass through as_float, so 3 is stored as 3.0f; a refused kind leaves the
                // field as it was.
                if (v.kind() != ValueKind::integer && v.kind() != ValueKind::real) return false;
                field = v.as_float();
                return true;
            }};
}
Values::Entry Values::of(bool& field) {
    return {[&field] { return Value(field); },
            [&field](const Value& v) {
                // The integer rule is "not zero", so 2 and -1 also give true.
                if (v.kind() == ValueKind::boolean) field = v.as_bool();
                else if (v.kind() == ValueKind::integer) field = v.as_int() != 0;
                else if (v.kind() == ValueKind::string && (v.as_string() == "true" || v.as_string() == "false"))
                    field = v.as_string() == "true";
                else return false;
                return true;
            }};
}
Values::Entry Values::of(std::string& field) {
    return {[&field] { return Value(field); },
            [&field](const Value& v) {
                // Every kind has a text form, so this setter has no refusal.
                field = v.to_string();
                return true;
            }};
}

}  // namespace engine
