#pragma once
// The key map: named actions ("jump", "fire", ...) and what triggers each, two keys (any key,
// mouse button or wheel direction) and a game-controller button. Whoever reads an action
// defines it once with its defaults; a player's rebinding replaces the keys, a reset brings the
// defaults back. A key belongs to one action at a time: binding it elsewhere takes it away.
//
//   map.define("jump", {{Key::space, Key::none}, PadButton::a});
//   if (input.action_down("jump")) ...
//
// Lookups compare names over a short list and allocate nothing.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The move actions every key map has ("Horizontal" and "Vertical" read them).
namespace actions {
inline constexpr std::string_view move_forward = "move_forward";
inline constexpr std::string_view move_back = "move_back";
inline constexpr std::string_view move_left = "move_left";
inline constexpr std::string_view move_right = "move_right";
}  // namespace actions

enum class Key;
enum class PadButton;

struct ActionBinding {
    std::array<Key, 2> keys{};
    PadButton pad{};
    bool operator==(const ActionBinding&) const = default;
};

class InputMap {
public:
    struct Entry {
        std::string name;
        ActionBinding binding;
        ActionBinding defaults;
    };

    // Adds the action with its default binding; an action already defined keeps what it has.
    void define(std::string_view name, const ActionBinding& defaults);
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // The action's binding, or nullptr when it is not defined.
    const ActionBinding* binding(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // Puts `key` in slot 0 or 1 of the action (Key::none clears the slot). The key leaves any
    // other action that had it; returns that action's name, or "" when none had it. False in
    // `ok` for an unknown action, a slot other than 0 or 1, or a reserved key.
    std::string bind(std::string_view name, int slot, Key key, bool* ok = nullptr);
    // Replaces the action's keys as a whole (a stored map being read back), without taking
    // them from others; false for an unknown action or a reserved key.
    bool set_keys(std::string_view name, const std::array<Key, 2>& keys);
    // The action bound to `key`, or "".
    std::string_view action_of(Key key) const;
    // Every action back to its defaults.
    void reset();
    // Keys no action may take: F11 (full screen) and Esc (back, and always pause).
    static bool reserved(Key key);

private:
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
