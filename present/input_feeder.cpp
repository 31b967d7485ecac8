/*
 * Translates SDL's mouse, touch, keyboard and focus events into calls on the engine's input and
 * gui. handle sorts the events, noting the kind of device in use; pointer positions go through
 * press_point or to_screen, which rely on the view last given to set_view. While the pointer is
 * locked, presses land at the middle of the screen and only relative motion counts. When the
 * window loses focus, release_all lets go of whatever was held.
 */
#include "present/input_feeder.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/gui.hpp"

namespace present {

using engine::Key;
using engine::Vec2;

// Works from scancodes, which name a key's place on the board, so the result is the same under any
// keyboard layout. Keys without a match give Key::none.
Key key_for_scancode(int scancode) {
    // The three range tests need Key to list its letters, digits and function keys in SDL's order
    // without gaps: SDL_SCANCODE_C is two past A and so becomes Key::a + 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Key(int(Key::a) + (scancode - SDL_SCANCODE_A));
    // SDL counts 1 to 9 then 0, as the keyboard row does.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return Key(int(Key::num1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return Key(int(Key::f1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        case SDL_SCANCODE_SPACE: return Key::space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::enter;
        case SDL_SCANCODE_TAB: return Key::tab;
        case SDL_SCANCODE_ESCAPE: return Key::escape;
        case SDL_SCANCODE_BACKSPACE: return Key::backspace;
        case SDL_SCANCODE_UP: return Key::up;
        case SDL_SCANCODE_DOWN: return Key::down;
        case SDL_SCANCODE_LEFT: return Key::left;
        case SDL_SCANCODE_RIGHT: return Key::right;
        case SDL_SCANCODE_LSHIFT: return Key::left_shift;
        case SDL_SCANCODE_RSHIFT: return Key::right_shift;
        case SDL_SCANCODE_LCTRL: return Key::left_ctrl;
        case SDL_SCANCODE_RCTRL: return Key::right_ctrl;
        case SDL_SCANCODE_LALT: return Key::left_alt;
        case SDL_SCANCODE_RALT: return Key::right_alt;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS: return Key::minus;
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS: return Key::equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::left_bracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::right_bracket;
        case SDL_SCANCODE_BACKSLASH: return Key::backslash;
        case SDL_SCANCODE_SEMICOLON: return Key::semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::apostrophe;
        case SDL_SCANCODE_GRAVE: return Key::grave;
        case SDL_SCANCODE_COMMA: return Key::comma;
        case SDL_SCANCODE_PERIOD: return Key::period;
        case SDL_SCANCODE_SLASH: return Key::slash;
        case SDL_SCANCODE_INSERT: return Key::insert;
        case SDL_SCANCODE_DELETE: return Key::delete_key;
        case SDL_SCANCODE_HOME: return Key::home;
        case SDL_SCANCODE_END: return Key::end;
        case SDL_SCANCODE_PAGEUP: return Key::page_up;
        case SDL_SCANCODE_PAGEDOWN: return Key::page_down;
        case SDL_SCANCODE_CAPSLOCK: return Key::caps_lock;
        default: return Key::none;
    }
}

namespace {
// SDL counts left, middle, right, while the engine wants right before middle, so the numbers can't
// simply be shifted. -1 marks a button that doesn't click.
int engine_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// The side buttons are keys only (they click nothing).
Key side_button_key(Uint8 sdl_button) {
    if (sdl_button == SDL_BUTTON_X1) return Key::mouse_back;
    if (sdl_button == SDL_BUTTON_X2) return Key::mouse_forward;
    return Key::none;
}

// Mouse events that a touch screen's finger makes up come with this id; they move finger 0 but
// say nothing of a mouse being used.
bool from_mouse(Uint32 which) { return which != SDL_TOUCH_MOUSEID; }
}  // namespace

// Keeps what to_screen needs. Call it again when the window or viewport changes, before the next
// events, or pointer positions will be off.
void InputFeeder::set_view(const Viewport& viewport, int drawable_height, Vec2 pixel_ratio) {
    viewport_ = viewport;
    drawable_height_ = drawable_height;
    pixel_ratio_ = pixel_ratio;
}

Vec2 InputFeeder::to_screen(Vec2 window_point) const {
    return window_to_screen(window_point, viewport_, drawable_height_, pixel_ratio_);
}

// A locked pointer has no useful place of its own, so presses and releases count as made at the
// centre.
Vec2 InputFeeder::press_point(Vec2 window_point, const engine::Input& input) const {
    if (input.pointer_locked()) return input.screen_size() * 0.5f;
    return to_screen(window_point);
}

bool InputFeeder::handle(const SDL_Event& e, engine::Input& input, engine::Gui& gui) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (from_mouse(e.button.which)) input.set_device(engine::InputDevice::mouse_keyboard);
            int b = engine_button(e.button.button);
            if (b < 0) {
                if (Key k = side_button_key(e.button.button); k != Key::none) input.set_key(k, true);
                // Buttons that match neither a click nor a key are still reported as handled.
                return true;
            }
            input.press_mouse(b, press_point(Vec2(float(e.button.x), float(e.button.y)), input));
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            int b = engine_button(e.button.button);
            if (b < 0) {
                if (Key k = side_button_key(e.button.button); k != Key::none) input.set_key(k, false);
                return true;
            }
            Vec2 p = press_point(Vec2(float(e.button.x), float(e.button.y)), input);
            // The engine's y grows upwards and the gui's downwards, hence the flip below: on a
            // screen 720 high, y 700 becomes 20. Only the left button clicks the gui, and not
            // while the pointer is locked.
            input.release_mouse(b, p);
            // Immediate-mode buttons take their click on release, in top-left coordinates.
            if (b == 0 && !input.pointer_locked()) gui.queue_click_at(Vec2(p.x, input.screen_size().y - p.y));
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Any real movement means a mouse is in use, except a jitter of a pixel.
            if (from_mouse(e.motion.which) && std::abs(e.motion.xrel) + std::abs(e.motion.yrel) > 1)
                input.set_device(engine::InputDevice::mouse_keyboard);
            // Motion is added whether or not the pointer is locked, since a locked one has nothing
            // else to report; y is negated because SDL counts down as positive. The position moves
            // only when unlocked.
            input.add_mouse_motion(Vec2(float(e.motion.xrel), float(-e.motion.yrel)) * kAxisPerPixel);
            if (!input.pointer_locked()) input.move_mouse(to_screen(Vec2(float(e.motion.x), float(e.motion.y))));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (from_mouse(e.wheel.which)) input.set_device(engine::InputDevice::mouse_keyboard);
            // SDL gives the opposite sign when the system flips scrolling, so it is turned back
            // here. One event passes on at most 32 notches.
            int turns = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turns = -turns;
            // One turn at a time, so a quick spin counts every notch.
            for (int i = 0; i < std::abs(turns) && i < 32; ++i) input.add_wheel(turns > 0 ? 1.f : -1.f);
            return true;
        }
        case SDL_FINGERDOWN:
            // The finger itself reaches the game as the mouse events SDL makes of it.
            input.set_device(engine::InputDevice::touch);
            return true;
        // These count as handled but do nothing more, as the mouse events made from the finger
        // carry its movement.
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key held down repeats its event; dropping the repeats leaves one press and one
            // release.
            if (e.key.repeat) return true;
            Key k = key_for_scancode(e.key.keysym.scancode);
            // Done before the key is tested, so even a key the engine doesn't know marks the
            // keyboard as in use.
            if (e.type == SDL_KEYDOWN) input.set_device(engine::InputDevice::mouse_keyboard);
            if (k != Key::none) input.set_key(k, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Once the focus is gone a release may never arrive here, and a key held at that
            // moment would stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                release_all(input);
                return true;
            }
            // Other window events are left for the caller to deal with.
            return false;
        default: return false;
    }
}

// Mouse buttons and keys are released only if held, so no release is reported without a press; pad
// buttons and axes are simply set to rest. The gui gets no click from this, so losing focus in
// mid-press triggers no button. The pointer is unlocked as well.
void InputFeeder::release_all(engine::Input& input) {
    for (int b = 0; b < 3; ++b)
        if (input.mouse_button(b)) input.release_mouse(b, input.mouse_position());
    for (int k = 1; k < int(Key::count); ++k)
        if (input.key(Key(k))) input.set_key(Key(k), false);
    for (int b = 1; b < int(engine::PadButton::count); ++b) input.set_pad_button(engine::PadButton(b), false);
    for (int a = 0; a < int(engine::PadAxis::count); ++a) input.set_pad_axis(engine::PadAxis(a), 0);
    input.set_pointer_locked(false);
}

}  // namespace present
