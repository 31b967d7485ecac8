#pragma once
// Input state of the current frame: touches (the mouse acts as finger 0 in the window), mouse
// buttons, the wheel, keys, a game controller and named axes, the key map over them, and the
// device the player last used. The window (or a test) feeds it before each frame.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input_map.hpp"
#include "engine/transform.hpp"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 position{0};       // screen pixels, origin bottom left, y up
    Vec2 delta_position{0};
};

// Keys of the keyboard, and the mouse's buttons and wheel as keys, so a key map can bind any of
// them (names follow the keyboard; key_name gives the stored and scripted name).
enum class Key {
    none,
    a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    num1, num2, num3, num4, num5, num6, num7, num8, num9, num0,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    space, enter, tab, escape, backspace, up, down, left, right,
    left_shift, right_shift, left_ctrl, right_ctrl, left_alt, right_alt,
    minus, equals, left_bracket, right_bracket, backslash, semicolon, apostrophe, grave, comma, period, slash,
    insert, delete_key, home, end, page_up, page_down, caps_lock,
    // The mouse: held while its button is; the wheel is "down" in a frame it turned that way.
    mouse_left, mouse_right, mouse_middle, mouse_back, mouse_forward, wheel_up, wheel_down,
    count
};
// True for the mouse's buttons and wheel.
constexpr bool is_mouse_key(Key k) { return k >= Key::mouse_left && k <= Key::wheel_down; }

// A game controller's buttons (the triggers also act as buttons when pulled past half) and axes
// (-1..1, sticks up and right positive; triggers 0..1).
enum class PadButton {
    none, a, b, x, y, back, guide, start, left_stick, right_stick, left_shoulder, right_shoulder,
    dpad_up, dpad_down, dpad_left, dpad_right, left_trigger, right_trigger, count
};
enum class PadAxis { left_x, left_y, right_x, right_y, left_trigger, right_trigger, count };

// What the player last used: the on-screen controls follow it.
enum class InputDevice { touch, mouse_keyboard, gamepad };

class Input {
public:
    // The map starts with the four move actions on W A S D and the arrows.
    Input();

    // --- read by the game ---
    int touch_count() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(std::size_t(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mouse_position() const { return mouse_position_; }
    bool mouse_button(int button) const { return button >= 0 && button < 3 && mouse_held_[button]; }
    bool mouse_button_down(int button) const { return button >= 0 && button < 3 && mouse_down_[button]; }
    bool mouse_button_up(int button) const { return button >= 0 && button < 3 && mouse_up_[button]; }
    bool key(Key k) const { return keys_held_[std::size_t(k)]; }
    bool key_down(Key k) const { return keys_down_[std::size_t(k)]; }
    bool key_up(Key k) const { return keys_up_[std::size_t(k)]; }
    // Presses of a key this frame: 1 on its down edge, the wheel's turns for wheel_up/down.
    int presses(Key k) const;
    // Wheel turns this frame, up positive.
    float wheel() const { return wheel_; }
    // "Horizontal", "Vertical" (-1..1: the move actions of the key map and the left stick),
    // "Mouse X", "Mouse Y" (mouse movement this frame) and "Look X", "Look Y" (the right stick,
    // -1..1); 0 if unknown.
    float axis(std::string_view name) const;

    // The key map: named actions and the keys and pad buttons that trigger them.
    InputMap& actions() { return actions_; }
    const InputMap& actions() const { return actions_; }
    // An action held, pressed this frame (its count, for the wheel), or let go this frame. Mouse
    // keys count only while the pointer is captured (a free pointer clicks the interface).
    bool action_held(std::string_view name) const;
    bool action_down(std::string_view name) const { return action_presses(name) > 0; }
    int action_presses(std::string_view name) const;
    bool action_up(std::string_view name) const;

    // The game controller in use, if one is connected.
    bool pad_connected() const { return pad_connected_; }
    const std::string& pad_name() const { return pad_name_; }
    bool pad_button(PadButton b) const { return pad_held_[std::size_t(b)]; }
    bool pad_button_down(PadButton b) const { return pad_down_[std::size_t(b)]; }
    bool pad_button_up(PadButton b) const { return pad_up_[std::size_t(b)]; }
    // With the sticks' dead zone applied (a resting stick reads 0).
    float pad_axis(PadAxis a) const;
    static constexpr float stick_dead_zone = 0.2f;

    InputDevice device() const { return device_; }
    Vec2 screen_size() const { return screen_size_; }
    // True when the pointer is captured for mouse look (the window hides it).
    bool pointer_locked() const { return pointer_locked_; }
    void set_pointer_locked(bool locked) { pointer_locked_ = locked; }
    // True where there is a pointer to capture (a window); headless runs never capture it.
    bool pointer_lock_available() const { return pointer_lock_available_; }
    void set_pointer_lock_available(bool available) { pointer_lock_available_ = available; }

    // --- fed by the window, the runner or tests ---
    // Clears the per-frame edges; touches that ended last frame go away, moved ones turn stationary.
    void begin_frame();
    void press_mouse(int button, Vec2 position);
    void move_mouse(Vec2 position);
    void release_mouse(int button, Vec2 position);
    void add_mouse_motion(Vec2 delta) { mouse_motion_ += delta; }
    void set_key(Key k, bool held);
    void add_wheel(float turns);
    void set_pad_connected(bool connected, std::string name = {});
    void set_pad_button(PadButton b, bool held);
    void set_pad_axis(PadAxis a, float value);
    void set_device(InputDevice d);
    void set_axis(std::string_view name, float value);
    void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void set_screen_size(Vec2 size) { screen_size_ = size; }
    void reset();

private:
    std::vector<Touch> touches_;
    Vec2 mouse_position_{0};
    Vec2 mouse_motion_{0};
    std::array<bool, 3> mouse_held_{}, mouse_down_{}, mouse_up_{};
    std::array<bool, std::size_t(Key::count)> keys_held_{}, keys_down_{}, keys_up_{};
    int wheel_up_turns_ = 0, wheel_down_turns_ = 0;
    float wheel_ = 0;
    InputMap actions_;
    bool pad_connected_ = false;
    std::string pad_name_;
    std::array<bool, std::size_t(PadButton::count)> pad_held_{}, pad_down_{}, pad_up_{};
    std::array<float, std::size_t(PadAxis::count)> pad_axes_{};
    InputDevice device_ = InputDevice::touch;
    std::unordered_map<std::string, float> axes_;
    Vec2 screen_size_{1280, 720};
    bool pointer_locked_ = false;
    bool pointer_lock_available_ = false;
    bool release_pending_ = false;
    float axis_value(std::string_view name) const;
};

// The stored and scripted name of a key ("w", "space", "mouse_left", ...), and back (Key::none
// for a name that is no key).
const char* key_name(Key k);
Key key_from_name(std::string_view name);
const char* pad_button_name(PadButton b);
PadButton pad_button_from_name(std::string_view name);
const char* pad_axis_name(PadAxis a);

}  // namespace engine
