#pragma once
// Registered process-wide values: named views of static fields that tools and scenarios read
// and set ("value set GameManager.level_no 3"). The owner registers each value once:
//
//   static const engine::ValueBinding bind_level_no{"GameManager.level_no", GameManager::level_no};

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.hpp"

namespace engine {

class Values {
public:
    struct Entry {
        std::function<Value()> get;
        std::function<bool(const Value&)> set;  // false when the value does not fit
    };
    static void add(std::string name, Entry entry);
    static std::optional<Value> get(std::string_view name);
    // False when the name is unknown or the value does not fit its type.
    static bool set(std::string_view name, const Value& value);
    static const std::map<std::string, Entry, std::less<>>& all();
};

class ValueBinding {
public:
    ValueBinding(std::string name, int& field);
    ValueBinding(std::string name, float& field);
    ValueBinding(std::string name, bool& field);
    ValueBinding(std::string name, std::string& field);
    ValueBinding(std::string name, Values::Entry entry);
};

}  // namespace engine
