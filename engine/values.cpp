#include "engine/values.hpp"

namespace engine {

namespace {
std::map<std::string, Values::Entry, std::less<>>& registry() {
    static std::map<std::string, Values::Entry, std::less<>> map;
    return map;
}
}  // namespace

void Values::add(std::string name, Entry entry) { registry()[std::move(name)] = std::move(entry); }

std::optional<Value> Values::get(std::string_view name) {
    auto it = registry().find(name);
    if (it == registry().end()) return std::nullopt;
    return it->second.get();
}

bool Values::set(std::string_view name, const Value& value) {
    auto it = registry().find(name);
    return it != registry().end() && it->second.set(value);
}

const std::map<std::string, Values::Entry, std::less<>>& Values::all() { return registry(); }

ValueBinding::ValueBinding(std::string name, int& field) {
    Values::add(std::move(name), {[&field] { return Value(field); },
                                  [&field](const Value& v) {
                                      if (v.kind() != ValueKind::integer) return false;
                                      field = v.as_int();
                                      return true;
                                  }});
}
ValueBinding::ValueBinding(std::string name, float& field) {
    Values::add(std::move(name), {[&field] { return Value(field); },
                                  [&field](const Value& v) {
                                      if (v.kind() != ValueKind::integer && v.kind() != ValueKind::real) return false;
                                      field = v.as_float();
                                      return true;
                                  }});
}
ValueBinding::ValueBinding(std::string name, bool& field) {
    Values::add(std::move(name), {[&field] { return Value(field); },
                                  [&field](const Value& v) {
                                      if (v.kind() == ValueKind::boolean) field = v.as_bool();
                                      else if (v.kind() == ValueKind::integer) field = v.as_int() != 0;
                                      else if (v.kind() == ValueKind::string && (v.as_string() == "true" || v.as_string() == "false"))
                                          field = v.as_string() == "true";
                                      else return false;
                                      return true;
                                  }});
}
ValueBinding::ValueBinding(std::string name, std::string& field) {
    Values::add(std::move(name), {[&field] { return Value(field); },
                                  [&field](const Value& v) {
                                      field = v.to_string();
                                      return true;
                                  }});
}
ValueBinding::ValueBinding(std::string name, Values::Entry entry) { Values::add(std::move(name), std::move(entry)); }

}  // namespace engine
