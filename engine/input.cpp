#include "engine/input.hpp"

#include <algorithm>

namespace engine {

void Input::begin_frame() {
    // Touches that ended are gone; those that began or moved are now at rest.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled; });
    for (auto& t : touches_) {
        t.delta_position = Vec2(0);
        if (t.phase == TouchPhase::began || t.phase == TouchPhase::moved) t.phase = TouchPhase::stationary;
    }
    mouse_down_.fill(false);
    mouse_up_.fill(false);
    keys_down_.fill(false);
    keys_up_.fill(false);
    mouse_motion_ = Vec2(0);
    if (release_pending_) {
        // A press and release inside one frame: the release shows in the next one.
        release_pending_ = false;
        release_mouse(0, mouse_position_);
    }
}

namespace {
Touch* finger(std::vector<Touch>& touches, int id) {
    for (auto& t : touches)
        if (t.finger_id == id) return &t;
    return nullptr;
}
}  // namespace

void Input::press_mouse(int button, Vec2 position) {
    if (button < 0 || button > 2) return;
    mouse_position_ = position;
    mouse_held_[button] = true;
    mouse_down_[button] = true;
    if (button == 0) {
        Touch* t = finger(touches_, 0);
        if (!t) {
            touches_.push_back({});
            t = &touches_.back();
        }
        *t = Touch{0, TouchPhase::began, position, Vec2(0)};
    }
}

void Input::move_mouse(Vec2 position) {
    Vec2 delta = position - mouse_position_;
    mouse_position_ = position;
    if (Touch* t = finger(touches_, 0); t && mouse_held_[0] && t->phase != TouchPhase::ended) {
        t->delta_position += delta;
        t->position = position;
        if (t->phase != TouchPhase::began && glm::length(delta) > 0) t->phase = TouchPhase::moved;
    }
}

void Input::release_mouse(int button, Vec2 position) {
    if (button < 0 || button > 2) return;
    if (button == 0) {
        if (Touch* t = finger(touches_, 0); t && t->phase == TouchPhase::began && mouse_down_[0]) {
            // Pressed this very frame: keep the press visible now and release in the next frame.
            mouse_position_ = position;
            t->position = position;
            release_pending_ = true;
            return;
        }
    }
    move_mouse(position);
    mouse_held_[button] = false;
    mouse_up_[button] = true;
    if (button == 0)
        if (Touch* t = finger(touches_, 0)) t->phase = TouchPhase::ended;
}

void Input::set_key(Key k, bool held) {
    auto i = std::size_t(k);
    if (i >= keys_held_.size()) return;
    if (held && !keys_held_[i]) keys_down_[i] = true;
    if (!held && keys_held_[i]) keys_up_[i] = true;
    keys_held_[i] = held;
}

void Input::set_axis(std::string_view name, float value) { axes_[std::string(name)] = value; }

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouse_motion_.x + axis_value("Mouse X");
    if (name == "Mouse Y") return mouse_motion_.y + axis_value("Mouse Y");
    float v = axis_value(name);
    if (name == "Horizontal") v += (key(Key::d) || key(Key::right) ? 1.f : 0.f) - (key(Key::a) || key(Key::left) ? 1.f : 0.f);
    if (name == "Vertical") v += (key(Key::w) || key(Key::up) ? 1.f : 0.f) - (key(Key::s) || key(Key::down) ? 1.f : 0.f);
    return std::clamp(v, -1.f, 1.f);
}

float Input::axis_value(std::string_view name) const {
    for (auto& [n, v] : axes_)
        if (n == name) return v;
    return 0;
}

void Input::reset() {
    touches_.clear();
    mouse_held_.fill(false);
    mouse_down_.fill(false);
    mouse_up_.fill(false);
    keys_held_.fill(false);
    keys_down_.fill(false);
    keys_up_.fill(false);
    axes_.clear();
    mouse_motion_ = Vec2(0);
    release_pending_ = false;
}

const char* key_name(Key k) {
    static const char* names[] = {"none", "w", "a", "s", "d", "q", "e", "r", "f", "space", "left_shift", "left_alt",
                                  "left_ctrl", "tab", "escape", "enter", "up", "down", "left", "right", "1", "2", "3",
                                  "4", "5", "6", "7", "8", "9", "0", "f11"};
    auto i = std::size_t(k);
    return i < std::size(names) ? names[i] : "?";
}

}  // namespace engine
