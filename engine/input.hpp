#pragma once
// Input state of the current frame: touches (the mouse acts as finger 0 in the window), mouse
// buttons, keys and named axes. The window (or a test) feeds it before each frame.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/transform.hpp"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 position{0};       // screen pixels, origin bottom left, y up
    Vec2 delta_position{0};
};

// Keys the game and the window use (names follow the keyboard).
enum class Key {
    none, w, a, s, d, q, e, r, f, space, left_shift, left_alt, left_ctrl, tab, escape, enter,
    up, down, left, right, num1, num2, num3, num4, num5, num6, num7, num8, num9, num0, f11, count
};

class Input {
public:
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
    // "Horizontal", "Vertical" (-1..1) and "Mouse X", "Mouse Y" (movement this frame); 0 if unknown.
    float axis(std::string_view name) const;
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
    std::unordered_map<std::string, float> axes_;
    Vec2 screen_size_{1280, 720};
    bool pointer_locked_ = false;
    bool pointer_lock_available_ = false;
    bool release_pending_ = false;
    float axis_value(std::string_view name) const;
};

const char* key_name(Key k);

}  // namespace engine
