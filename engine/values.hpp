#pragma once
// Named values of a runtime: views of static fields that tools and scenarios read and set
// ("value set GameManager.level_no 3"). The runtime holds its own ("time_scale"); a program adds
// its values through its Registrations (engine/registrations.hpp), installed in each runtime:
//
//   parts.bind_value("GameManager.level_no", GameManager::level_no);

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
    // An entry of the same name replaces the earlier one.
    void add(std::string name, Entry entry);
    std::optional<Value> get(std::string_view name) const;
    // False when the name is unknown or the value does not fit its type.
    bool set(std::string_view name, const Value& value) const;
    const std::map<std::string, Entry, std::less<>>& all() const { return entries_; }

    // Entries over a field: an int takes ints, a float ints and floats, a bool true/false or
    // 0/1, a string any value as text.
    static Entry of(int& field);
    static Entry of(float& field);
    static Entry of(bool& field);
    static Entry of(std::string& field);

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
