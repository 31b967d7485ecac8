/*
 * Holds the captions of the key map and registers the level's actions with their default keys and
 * pad buttons. The rows and the definitions are separate lists, so a new action needs an entry in
 * both to be shown and to work.
 */
#include "game/core/GameActions.hpp"

#include <array>

#include "engine/input.hpp"
#include "fps/controls.hpp"

namespace game {

namespace {
// The size is written out: raise it with each added row, as a larger size than the rows given
// would leave blank rows at the end.
const std::array<KeyMapRow, 19> game_actions_rows{{
    {engine::actions::move_forward, "FORWARD"},
    {engine::actions::move_back, "BACKWARD"},
    {engine::actions::move_left, "LEFT"},
    {engine::actions::move_right, "RIGHT"},
    {fps::actions::jump, "JUMP"},
    {fps::actions::crouch, "CROUCH"},
    {fps::actions::fire, "FIRE"},
    {fps::actions::scope, "SCOPE"},
    {fps::actions::next_gun, "NEXT GUN"},
    {fps::actions::gun_1, "ASSAULT"},
    {fps::actions::gun_2, "SNIPER"},
    {actions::medic_kit, "MEDIC KIT"},
    {actions::air_strike, "AIR STRIKE"},
    {actions::auto_shoot, "AUTO"},
    {actions::more_coins, "+ COINS"},
    {actions::zoom_in, "ZOOM IN"},
    {actions::zoom_out, "ZOOM OUT"},
    {actions::pause, "PAUSE"},
    {actions::free_pointer, "FREE MOUSE"},
}};
}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const KeyMapRow> key_map_rows() { return game_actions_rows; }

void define_game_controls(engine::InputMap& map) {
    using engine::Key;
    using engine::PadButton;
    // The player's actions go in before the level's, so they come first when a key is wanted
    // twice.
    fps::define_controls(map);
    map.define(actions::medic_kit, {{Key::h, Key::none}, PadButton::left_shoulder});
    map.define(actions::air_strike, {{Key::g, Key::none}, PadButton::right_shoulder});
    map.define(actions::auto_shoot, {{Key::v, Key::none}, PadButton::y});
    map.define(actions::zoom_in, {{Key::wheel_up, Key::equals}, PadButton::dpad_up});
    map.define(actions::zoom_out, {{Key::wheel_down, Key::minus}, PadButton::dpad_down});
    map.define(actions::pause, {{Key::p, Key::none}, PadButton::start});
    map.define(actions::free_pointer, {{Key::tab, Key::none}, PadButton::none});
    // Last: a key a stored map already gives another action stays there (the first one keeps it).
    map.define(actions::more_coins, {{Key::b, Key::none}, PadButton::back});
}

}  // namespace game
