/*
 * Carries the desktop settings between the preference store and the engine's display and input
 * map. The small getters read the store on each call and keep no copy, while video, window place
 * and key map are read as a whole by install() and written back by their store functions. Values
 * are checked on reading, so a damaged or hand-edited store gives a usable setting or none at all.
 * install() also hooks the display, so that later changes to it reach the store. The label
 * functions turn keys and pad buttons into short texts.
 */
#include "game/core/desktop_settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/localization/Language_Changer_Manager.hpp"

namespace game::desktop {

namespace {

// A missing key reads as off, and every number but 0 reads as on.
bool desktop_flag(std::string_view key) { return engine::prefs().get_int(key, 0) != 0; }
void set_desktop_flag(std::string_view key, bool on) { engine::prefs().set_int(key, on ? 1 : 0); }

}  // namespace

OnScreenControls on_screen_controls() {
    // Only 1 and 2 are told apart; 0, a missing key or a stray number such as 7 gives automatic.
    const int v = engine::prefs().get_int(keys::onscreen_controls, 0);
    return v == 1 ? OnScreenControls::on : v == 2 ? OnScreenControls::off : OnScreenControls::automatic;
}
// The enumerator's number is what gets stored, so on must stay 1 and off 2 for the getter above to
// read them back.
void set_on_screen_controls(OnScreenControls mode) { engine::prefs().set_int(keys::onscreen_controls, int(mode)); }

bool invert_y() { return desktop_flag(keys::invert_mouse_y); }
void set_invert_y(bool on) { set_desktop_flag(keys::invert_mouse_y, on); }
bool scope_hold() { return desktop_flag(keys::scope_hold); }
void set_scope_hold(bool on) { set_desktop_flag(keys::scope_hold, on); }
bool show_frame_rate() { return desktop_flag(keys::show_frame_rate); }
void set_show_frame_rate(bool on) { set_desktop_flag(keys::show_frame_rate, on); }

// The range is applied on reading as well as on writing, so a number put into the store by other
// means cannot leave min_fov to max_fov.
int field_of_view() { return std::clamp(engine::prefs().get_int(keys::field_of_view, default_fov), min_fov, max_fov); }
void set_field_of_view(int degrees) { engine::prefs().set_int(keys::field_of_view, std::clamp(degrees, min_fov, max_fov)); }

// Width and height are clamped separately, so the shape of the window may change: a stored 500 by
// 9000 reads as 640 by 4320. A frame cap is not rounded to a near one; it must be in the display's
// list or it becomes 60.
engine::VideoSettings stored_video(const engine::Prefs& prefs) {
    engine::VideoSettings v;
    v.fullscreen = prefs.get_int(keys::fullscreen, 0) != 0;
    v.width = std::clamp(prefs.get_int(keys::window_width, 1280), 640, 7680);
    v.height = std::clamp(prefs.get_int(keys::window_height, 720), 360, 4320);
    v.vsync = prefs.get_int(keys::vsync, 0) != 0;
    const int cap = prefs.get_int(keys::frame_cap, 60);
    v.frame_cap = std::find(engine::Display::frame_caps.begin(), engine::Display::frame_caps.end(), cap) !=
                          engine::Display::frame_caps.end()
                      ? cap
                      : 60;
    return v;
}

// Values go in as they are given; the limits are applied when stored_video reads them.
void store_video(engine::Prefs& prefs, const engine::VideoSettings& v) {
    prefs.set_int(keys::fullscreen, v.fullscreen ? 1 : 0);
    prefs.set_int(keys::window_width, v.width);
    prefs.set_int(keys::window_height, v.height);
    prefs.set_int(keys::vsync, v.vsync ? 1 : 0);
    prefs.set_int(keys::frame_cap, v.frame_cap);
}

// All four numbers must be there as integers. With even one missing there is no placement, since a
// zero put in its place would give a wrong position or size.
std::optional<engine::WindowPlacement> stored_placement(const engine::Prefs& prefs) {
    for (std::string_view k : {keys::window_x, keys::window_y, keys::window_placed_width, keys::window_placed_height})
        if (prefs.type_of(k) != engine::Prefs::Type::integer) return std::nullopt;
    engine::WindowPlacement p{prefs.get_int(keys::window_x), prefs.get_int(keys::window_y),
                              prefs.get_int(keys::window_placed_width), prefs.get_int(keys::window_placed_height)};
    // The window decides whether the place is still on a screen; a size that is no window's is dropped here.
    if (p.width < 320 || p.height < 180 || p.width > 16384 || p.height > 16384) return std::nullopt;
    return p;
}

void store_placement(engine::Prefs& prefs, const engine::WindowPlacement& p) {
    prefs.set_int(keys::window_x, p.x);
    prefs.set_int(keys::window_y, p.y);
    prefs.set_int(keys::window_placed_width, p.width);
    prefs.set_int(keys::window_placed_height, p.height);
}

// This is the form parse_binding takes back. It relies on key_name giving "none" for an empty slot
// and on no key's name containing a comma, the comma key's included.
std::string binding_text(const std::array<engine::Key, 2>& k) {
    return std::string(engine::key_name(k[0])) + "," + engine::key_name(k[1]);
}

// Needs exactly one comma: a single name or three names fail. Both halves are read into a local
// array first, so on failure out keeps what it held.
bool parse_binding(std::string_view text, std::array<engine::Key, 2>& out) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return false;
    const std::string_view parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    std::array<engine::Key, 2> keys{};
    for (int i = 0; i < 2; ++i) {
        // "none" is an allowed empty slot and must be tested before the lookup, where Key::none
        // stands for an unknown name.
        if (parts[i] == "none") continue;
        keys[std::size_t(i)] = engine::key_from_name(parts[i]);
        if (keys[std::size_t(i)] == engine::Key::none) return false;
    }
    out = keys;
    return true;
}

// Takes two passes. The stored bindings must all be in the map before duplicates are looked for,
// because a stored key can also clash with another action's default. The actions must already be
// defined, as the map's own entries decide which keys are read.
void read_key_map(const engine::Prefs& prefs, engine::InputMap& map, engine::Log& log) {
    for (const engine::InputMap::Entry& e : map.entries()) {
        const std::string key = keys::key_binding(e.name);
        if (!prefs.has(key)) continue;
        std::array<engine::Key, 2> stored{};
        const std::string text = prefs.get_string(key);
        // The text is cut to 40 characters so that a long damaged value does not flood the log.
        if (!parse_binding(text, stored) || !map.set_keys(e.name, stored))
            log.warning("the key map's \"" + key + "\" (\"" + text.substr(0, 40) + "\") names no keys; the defaults are used");
    }
    // A key stored for two actions (a map written by hand) stays with the first.
    for (const engine::InputMap::Entry& e : map.entries())
        for (std::size_t s = 0; s < 2; ++s) {
            // Empty slots are skipped, since many actions may share Key::none. Only the clashing
            // slot is cleared, so the action's other key stays.
            const engine::Key k = e.binding.keys[s];
            if (k != engine::Key::none && map.action_of(k) != e.name) map.bind(e.name, int(s), engine::Key::none);
        }
}

void store_key_map(engine::Prefs& prefs, const engine::InputMap& map) {
    for (const engine::InputMap::Entry& e : map.entries()) {
        const std::string key = keys::key_binding(e.name);
        // A binding equal to its default is removed, not written. That drops an earlier choice
        // once the player returns to the default, and leaves the action following the default if
        // that changes.
        if (e.binding.keys == e.defaults.keys) prefs.delete_key(key);
        else prefs.set_string(key, binding_text(e.binding.keys));
    }
}

// The range tests count on the enumerators running in order: a to z, num1 to num9 then num0, and
// f1 to f12. For example, Key::c lies 2 after Key::a and gives 'A' + 2, "C"; Key::f5 lies 4 after
// f1 and gives "F5".
KeyLabel key_label(engine::Key k) {
    using engine::Key;
    if (k >= Key::a && k <= Key::z) return {std::string(1, char('A' + (int(k) - int(Key::a)))), false};
    if (k >= Key::num1 && k <= Key::num0) return {engine::key_name(k), false};
    if (k >= Key::f1 && k <= Key::f12) return {"F" + std::to_string(int(k) - int(Key::f1) + 1), false};
    switch (k) {
        case Key::none: return {"-", false};
        case Key::space: return {"SPACE", true};
        case Key::enter: return {"ENTER", false};
        case Key::tab: return {"TAB", false};
        case Key::escape: return {"ESC", false};
        case Key::backspace: return {"BACKSPACE", false};
        case Key::up: return {"\u2191", false};
        case Key::down: return {"\u2193", false};
        case Key::left: return {"\u2190", false};
        case Key::right: return {"\u2192", false};
        case Key::left_shift: return {"L-SHIFT", false};
        case Key::right_shift: return {"R-SHIFT", false};
        case Key::left_ctrl: return {"L-CTRL", false};
        case Key::right_ctrl: return {"R-CTRL", false};
        case Key::left_alt: return {"L-ALT", false};
        case Key::right_alt: return {"R-ALT", false};
        case Key::minus: return {"-", false};
        case Key::equals: return {"=", false};
        case Key::left_bracket: return {"[", false};
        case Key::right_bracket: return {"]", false};
        case Key::backslash: return {"\\", false};
        case Key::semicolon: return {";", false};
        case Key::apostrophe: return {"'", false};
        case Key::grave: return {"`", false};
        case Key::comma: return {",", false};
        case Key::period: return {".", false};
        case Key::slash: return {"/", false};
        case Key::insert: return {"INS", false};
        case Key::delete_key: return {"DEL", false};
        case Key::home: return {"HOME", false};
        case Key::end: return {"END", false};
        case Key::page_up: return {"PG UP", false};
        case Key::page_down: return {"PG DN", false};
        case Key::caps_lock: return {"CAPS", false};
        case Key::mouse_left: return {"LEFT BUTTON", true};
        case Key::mouse_right: return {"RIGHT BUTTON", true};
        case Key::mouse_middle: return {"MIDDLE BUTTON", true};
        case Key::mouse_back: return {"MOUSE 4", false};
        case Key::mouse_forward: return {"MOUSE 5", false};
        case Key::wheel_up: return {"WHEEL UP", true};
        case Key::wheel_down: return {"WHEEL DOWN", true};
        // A key with no label of its own shows the engine's name for it.
        default: return {engine::key_name(k), false};
    }
}

// Unlike key_label, an unlisted button gives an empty text, so a caller can tell that there is
// nothing to show.
std::string pad_label(engine::PadButton b) {
    using engine::PadButton;
    switch (b) {
        case PadButton::a: return "A";
        case PadButton::b: return "B";
        case PadButton::x: return "X";
        case PadButton::y: return "Y";
        case PadButton::back: return "BACK";
        case PadButton::guide: return "GUIDE";
        case PadButton::start: return "START";
        case PadButton::left_stick: return "L3";
        case PadButton::right_stick: return "R3";
        case PadButton::left_shoulder: return "LB";
        case PadButton::right_shoulder: return "RB";
        case PadButton::dpad_up: return "\u2191";
        case PadButton::dpad_down: return "\u2193";
        case PadButton::dpad_left: return "\u2190";
        case PadButton::dpad_right: return "\u2192";
        case PadButton::left_trigger: return "LT";
        case PadButton::right_trigger: return "RT";
        default: return {};
    }
}

// Without a language manager the key itself is returned, so the caller still has a text to show.
std::string translated(std::string_view key) {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    return manager ? manager->GetText(std::string(key)) : std::string(key);
}

void install(engine::Runtime& rt) {
    // The controls come first: read_key_map walks the map's entries and would find no game action
    // to rebind before they are defined.
    define_game_controls(rt.input().actions());
    read_key_map(rt.prefs(), rt.input().actions(), rt.log());
    engine::Display& display = rt.display();
    // Any earlier handler is taken off before the stored settings are applied, so that applying
    // them cannot write to the store.
    display.on_change = nullptr;
    display.change(stored_video(rt.prefs()));
    display.restore_placement = stored_placement(rt.prefs());
    // From here on what changes is stored: the settings panel, F11, the window moved or resized.
    engine::Runtime* runtime = &rt;
    // The handler keeps a plain pointer, so the runtime must outlive it. The placement is
    // optional; while the display has none, the last stored one is left alone.
    display.on_change = [runtime] {
        engine::Display& d = runtime->display();
        store_video(runtime->prefs(), d.settings());
        if (d.placement()) store_placement(runtime->prefs(), *d.placement());
    };
}

}  // namespace game::desktop
