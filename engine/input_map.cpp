/*
 * Holds the named actions, each with its current binding beside the defaults it was defined with.
 * Input looks a binding up by name on every query, so a change counts at once, and bind moves a
 * key from the slot that had it to the new one.
 */
#include "engine/input_map.hpp"

#include "engine/input.hpp"

namespace engine {

InputMap::Entry* InputMap::find(std::string_view name) {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const InputMap::Entry* InputMap::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void InputMap::define(std::string_view name, const ActionBinding& defaults) {
    // The first definition wins, so defining an action again keeps the keys changed since.
    if (find(name)) return;
    entries_.push_back({std::string(name), defaults, defaults});
}

const ActionBinding* InputMap::binding(std::string_view name) const {
    const Entry* e = find(name);
    return e ? &e->binding : nullptr;
}

bool InputMap::reserved(Key key) { return key == Key::f11 || key == Key::escape; }

// Returns the other action that lost the key. The result is also empty when nothing was taken or
// the call was refused, which only ok tells apart.
std::string InputMap::bind(std::string_view name, int slot, Key key, bool* ok) {
    Entry* e = find(name);
    const bool valid = e && (slot == 0 || slot == 1) && !reserved(key) && key != Key::count;
    if (ok) *ok = valid;
    if (!valid) return {};
    std::string taken_from;
    if (key != Key::none) {
        for (auto& other : entries_)
            for (std::size_t s = 0; s < other.binding.keys.size(); ++s)
                if (other.binding.keys[s] == key && !(&other == e && int(s) == slot)) {
                    other.binding.keys[s] = Key::none;
                    if (&other != e) taken_from = other.name;
                }
    }
    e->binding.keys[std::size_t(slot)] = key;
    return taken_from;
}

bool InputMap::set_keys(std::string_view name, const std::array<Key, 2>& keys) {
    Entry* e = find(name);
    if (!e) return false;
    // Both keys are checked before either is stored, so a refused pair changes nothing. Unlike
    // bind, this takes no key from other actions.
    for (Key k : keys)
        if (reserved(k) || k == Key::count) return false;
    e->binding.keys = keys;
    return true;
}

std::string_view InputMap::action_of(Key key) const {
    if (key == Key::none) return {};
    for (auto& e : entries_)
        for (Key k : e.binding.keys)
            if (k == key) return e.name;
    return {};
}

void InputMap::reset() {
    for (auto& e : entries_) e.binding = e.defaults;
}

}  // namespace engine
