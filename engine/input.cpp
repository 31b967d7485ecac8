/*
 * Turns raw events into per-frame input state: what is held, what went down or up, and how far
 * things moved. begin_frame clears the edges and motion, the press, move, release and set calls
 * then fill them in, and the game reads the result until the next begin_frame. Mouse buttons are
 * also fed in as keys, triggers as pad buttons, and button 0 drives the touch with finger id 0, so
 * one event can show in several places. Actions store no edges of their own: they are worked out
 * from that state through the key map when asked.
 */
#include "engine/input.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

// No pad button is bound, since axis() adds the left stick to the same movement itself.
Input::Input() {
    actions_.define(actions::move_forward, {{Key::w, Key::up}, PadButton::none});
    actions_.define(actions::move_back, {{Key::s, Key::down}, PadButton::none});
    actions_.define(actions::move_left, {{Key::a, Key::left}, PadButton::none});
    actions_.define(actions::move_right, {{Key::d, Key::right}, PadButton::none});
}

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
    pad_down_.fill(false);
    pad_up_.fill(false);
    wheel_ = 0;
    wheel_up_turns_ = wheel_down_turns_ = 0;
    mouse_motion_ = Vec2(0);
    if (release_pending_) {
        // A press and release inside one frame: the release shows in the next one.
        release_pending_ = false;
        // Must come after the edges are cleared, or the up edge set here would be wiped. The touch
        // has turned stationary by now, so release_mouse takes its normal path.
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
    // Relies on mouse_left, mouse_right and mouse_middle being consecutive: button 2 gives
    // mouse_middle.
    set_key(Key(int(Key::mouse_left) + button), true);
    if (button == 0) {
        Touch* t = finger(touches_, 0);
        // Finger 0 is reused if it is still listed, so a second press replaces the old touch and
        // does not add a twin.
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
        // A touch that began this frame stays so, or the game would miss its start; the movement
        // is still in delta_position.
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
    // Runs while the button still counts as held, so the last stretch of a drag reaches the touch.
    move_mouse(position);
    mouse_held_[button] = false;
    mouse_up_[button] = true;
    set_key(Key(int(Key::mouse_left) + button), false);
    if (button == 0)
        if (Touch* t = finger(touches_, 0)) t->phase = TouchPhase::ended;
}

// Edges come from changes only: repeated calls with held true give one down edge, while a press
// and release in one frame leave both edges set.
void Input::set_key(Key k, bool held) {
    auto i = std::size_t(k);
    if (i >= keys_held_.size()) return;
    if (held && !keys_held_[i]) keys_down_[i] = true;
    if (!held && keys_held_[i]) keys_up_[i] = true;
    keys_held_[i] = held;
}

void Input::add_wheel(float turns) {
    if (!(turns == turns) || turns == 0) return;  // NaN or nothing
    // The sum and the counts can differ: one turn up and one down in a frame leave wheel_ at 0 but
    // count one each way.
    wheel_ += turns;
    // A turn is down and up again in the same frame: what key maps read is the count.
    if (turns > 0) ++wheel_up_turns_;
    else ++wheel_down_turns_;
}

int Input::presses(Key k) const {
    if (k == Key::wheel_up) return wheel_up_turns_;
    if (k == Key::wheel_down) return wheel_down_turns_;
    return k != Key::none && key_down(k) ? 1 : 0;
}

void Input::set_pad_connected(bool connected, std::string name) {
    pad_connected_ = connected;
    pad_name_ = connected ? std::move(name) : std::string();
    if (!connected) {
        // Going through set_pad_button gives held buttons an up edge, so the game sees them let go
        // when the controller vanishes.
        for (int b = 1; b < int(PadButton::count); ++b) set_pad_button(PadButton(b), false);
        pad_axes_.fill(0);
    }
}

void Input::set_pad_button(PadButton b, bool held) {
    auto i = std::size_t(b);
    if (b == PadButton::none || i >= pad_held_.size()) return;
    if (held && !pad_held_[i]) pad_down_[i] = true;
    if (!held && pad_held_[i]) pad_up_[i] = true;
    pad_held_[i] = held;
}

void Input::set_pad_axis(PadAxis a, float value) {
    auto i = std::size_t(a);
    // NaN is dropped, so the axis keeps its previous value.
    if (i >= pad_axes_.size() || !(value == value)) return;
    pad_axes_[i] = std::clamp(value, -1.f, 1.f);
    // A trigger pulled past half is a button too.
    if (a == PadAxis::left_trigger) set_pad_button(PadButton::left_trigger, value > 0.5f);
    if (a == PadAxis::right_trigger) set_pad_button(PadButton::right_trigger, value > 0.5f);
}

float Input::pad_axis(PadAxis a) const {
    auto i = std::size_t(a);
    if (i >= pad_axes_.size()) return 0;
    if (a == PadAxis::left_trigger || a == PadAxis::right_trigger) return pad_axes_[i];
    // A radial dead zone: a stick at rest never drifts, and the rest of its travel still
    // reaches the full range.
    const std::size_t other = (a == PadAxis::left_x || a == PadAxis::right_x) ? i + 1 : i - 1;
    // The partner axis is the neighbour in PadAxis, so each stick's x must stay directly before
    // its y.
    const float x = pad_axes_[i], y = pad_axes_[other];
    const float length = std::sqrt(x * x + y * y);
    if (length <= stick_dead_zone) return 0;
    const float scaled = std::min(1.f, (length - stick_dead_zone) / (1 - stick_dead_zone));
    // Keeps the stick's direction: x = 0.6, y = 0 has length 0.6, which scales to (0.6 - 0.2) /
    // 0.8 = 0.5; x = 0.6, y = 0.8 has length 1 and returns 0.6.
    return x / length * scaled;
}

void Input::set_device(InputDevice d) { device_ = d; }

bool Input::action_held(std::string_view name) const {
    const ActionBinding* b = actions_.binding(name);
    if (!b) return false;
    for (Key k : b->keys)
        if (k != Key::none && k != Key::wheel_up && k != Key::wheel_down && key(k) && (!is_mouse_key(k) || pointer_locked_))
            return true;
    return b->pad != PadButton::none && pad_button(b->pad);
}

int Input::action_presses(std::string_view name) const {
    const ActionBinding* b = actions_.binding(name);
    if (!b) return 0;
    // Presses from both keys and the pad add up: three turns of a bound wheel and one press of the
    // other key give 4. The wheel counts even while the pointer is free, unlike the mouse buttons.
    int n = 0;
    for (Key k : b->keys)
        if (k != Key::none && (!is_mouse_key(k) || pointer_locked_ || k == Key::wheel_up || k == Key::wheel_down))
            n += presses(k);
    if (b->pad != PadButton::none && pad_button_down(b->pad)) ++n;
    return n;
}

bool Input::action_up(std::string_view name) const {
    const ActionBinding* b = actions_.binding(name);
    if (!b) return false;
    // Mouse keys are not tied to the pointer lock here, so a release still shows if the pointer
    // was freed during the hold.
    for (Key k : b->keys)
        if (k != Key::none && key_up(k)) return true;
    return b->pad != PadButton::none && pad_button_up(b->pad);
}

// The value stays until it is set again or reset() runs; begin_frame leaves it alone.
void Input::set_axis(std::string_view name, float value) { axes_[std::string(name)] = value; }

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return mouse_motion_.x + axis_value("Mouse X");
    if (name == "Mouse Y") return mouse_motion_.y + axis_value("Mouse Y");
    if (name == "Look X") return std::clamp(pad_axis(PadAxis::right_x) + axis_value("Look X"), -1.f, 1.f);
    if (name == "Look Y") return std::clamp(pad_axis(PadAxis::right_y) + axis_value("Look Y"), -1.f, 1.f);
    float v = axis_value(name);
    auto held = [this](std::string_view action) { return action_held(action) ? 1.f : 0.f; };
    if (name == "Horizontal") v += held(actions::move_right) - held(actions::move_left) + pad_axis(PadAxis::left_x);
    if (name == "Vertical") v += held(actions::move_forward) - held(actions::move_back) + pad_axis(PadAxis::left_y);
    // Sources add up before the clamp: the right key and a stick at 0.5 make 1.5, which reads as
    // 1, while left and right held together cancel out.
    return std::clamp(v, -1.f, 1.f);
}

float Input::axis_value(std::string_view name) const {
    for (auto& [n, v] : axes_)
        if (n == name) return v;
    return 0;
}

// Forgets held state without setting up edges, unlike a controller disconnect. The key map, mouse
// position, device, pointer lock and controller connection stay as they are.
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
    wheel_ = 0;
    wheel_up_turns_ = wheel_down_turns_ = 0;
    pad_held_.fill(false);
    pad_down_.fill(false);
    pad_up_.fill(false);
    pad_axes_.fill(0);
    // Left set, it would make the next begin_frame report a release for a press already forgotten.
    release_pending_ = false;
}

namespace {
// Indexed by the enum's value, so the order must follow Key; the assert below checks only the
// number of names, not their order.
constexpr const char* input_key_names[] = {
    "none", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "f1", "f2", "f3", "f4", "f5", "f6", "f7",
    "f8", "f9", "f10", "f11", "f12", "space", "enter", "tab", "escape", "backspace", "up", "down", "left", "right",
    "left_shift", "right_shift", "left_ctrl", "right_ctrl", "left_alt", "right_alt", "minus", "equals", "left_bracket",
    "right_bracket", "backslash", "semicolon", "apostrophe", "grave", "comma", "period", "slash", "insert", "delete",
    "home", "end", "page_up", "page_down", "caps_lock", "mouse_left", "mouse_right", "mouse_middle", "mouse_back",
    "mouse_forward", "wheel_up", "wheel_down"};
static_assert(std::size(input_key_names) == std::size_t(Key::count), "a name for every key");

constexpr const char* input_pad_button_names[] = {
    "none", "a", "b", "x", "y", "back", "guide", "start", "left_stick", "right_stick", "left_shoulder", "right_shoulder",
    "dpad_up", "dpad_down", "dpad_left", "dpad_right", "left_trigger", "right_trigger"};
static_assert(std::size(input_pad_button_names) == std::size_t(PadButton::count), "a name for every button");

constexpr const char* input_pad_axis_names[] = {"left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger"};
static_assert(std::size(input_pad_axis_names) == std::size_t(PadAxis::count), "a name for every axis");
}  // namespace

const char* key_name(Key k) {
    auto i = std::size_t(k);
    return i < std::size(input_key_names) ? input_key_names[i] : "?";
}

Key key_from_name(std::string_view name) {
    // Starts past "none", which gives Key::none anyway, just as an unknown name does.
    for (std::size_t i = 1; i < std::size(input_key_names); ++i)
        if (name == input_key_names[i]) return Key(i);
    return Key::none;
}

const char* pad_button_name(PadButton b) {
    auto i = std::size_t(b);
    return i < std::size(input_pad_button_names) ? input_pad_button_names[i] : "?";
}

PadButton pad_button_from_name(std::string_view name) {
    for (std::size_t i = 1; i < std::size(input_pad_button_names); ++i)
        if (name == input_pad_button_names[i]) return PadButton(i);
    return PadButton::none;
}

const char* pad_axis_name(PadAxis a) {
    auto i = std::size_t(a);
    return i < std::size(input_pad_axis_names) ? input_pad_axis_names[i] : "?";
}

}  // namespace engine
