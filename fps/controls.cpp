/*
 * Registers each action with two key places and one controller button, where `none` fills a place
 * that is not used.
 */
#include "fps/controls.hpp"

#include "engine/input.hpp"

namespace fps {

void define_controls(engine::InputMap& map) {
    using engine::Key;
    using engine::PadButton;
    map.define(actions::jump, {{Key::space, Key::none}, PadButton::a});
    map.define(actions::crouch, {{Key::c, Key::left_ctrl}, PadButton::b});
    map.define(actions::fire, {{Key::mouse_left, Key::none}, PadButton::right_trigger});
    map.define(actions::scope, {{Key::mouse_right, Key::none}, PadButton::left_trigger});
    map.define(actions::next_gun, {{Key::q, Key::none}, PadButton::x});
    // The number keys have no controller button; a controller changes guns through next_gun.
    map.define(actions::gun_1, {{Key::num1, Key::none}, PadButton::none});
    map.define(actions::gun_2, {{Key::num2, Key::none}, PadButton::none});
}

}  // namespace fps
