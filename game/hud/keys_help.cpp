/*
 * Builds the help strip that lists the controls for the device in use. Each line is put together
 * from entries of key names and a caption, using the current bindings and raw translations, and
 * the finished text is shaped last if the language runs right to left. The strip is rebuilt when
 * it is enabled and when the device changes, with device_ remembering which one the text was made
 * for.
 */
#include "game/hud/keys_help.hpp"

#include <algorithm>
#include <string_view>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "fps/controls.hpp"
#include "game/core/GameActions.hpp"
#include "game/core/desktop_settings.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "sdk/rtl_shaper.hpp"

namespace game {

namespace {

// Used for the right-to-left language, where plain spaces are kept.
constexpr std::string_view keys_help_gap = "   \u00b7   ";
// Where the strip is too narrow for a line, it wraps between entries only: an entry's keys and
// caption are held together by no-break spaces, and the dot stays with the entry before it.
constexpr std::string_view keys_help_nbsp = "\u00a0";
constexpr std::string_view keys_help_wrapping_gap = "\u00a0\u00a0\u00a0\u00b7   ";

// A translation as its table holds it: a whole line is shaped at once for the right-to-left
// language, so its parts keep their reading order.
std::string keys_help_raw(std::string_view key) {
    // Without a manager, or without an entry for the key, the key itself is shown, so captions
    // double as the English text.
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    const std::string* found = manager ? manager->find_translation(std::string(key)) : nullptr;
    return found ? *found : std::string(key);
}

bool keys_help_rtl() {
    const Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    return manager && manager->Current_Language_Number == Language_Changer_Manager::rtl_language;
}

// Each line shaped on its own for the right-to-left language.
std::string keys_help_shaped(const std::string& logical) {
    if (!keys_help_rtl()) return logical;
    std::string out;
    std::size_t from = 0;
    // The loop runs while from is at most the size, so an empty last line is kept. For "AB\nC" the
    // first pass takes 0 to 2, the second 3 to 4, and from then becomes 5 and ends it.
    while (from <= logical.size()) {
        const std::size_t end = std::min(logical.find('\n', from), logical.size());
        if (from) out += '\n';
        out += sdk::shape_rtl(std::string_view(logical).substr(from, end - from));
        from = end + 1;
    }
    return out;
}

std::string keys_help_key(engine::Key k) {
    const desktop::KeyLabel l = desktop::key_label(k);
    // The raw translation is taken here so that a key name is shaped once, together with its line.
    return l.translated ? keys_help_raw(l.text) : l.text;
}

std::string keys_help_keys(const engine::Input& in, std::initializer_list<std::string_view> actions) {
    return keys_help::keys_of(in, {actions.begin(), actions.size()});
}

std::string keys_help_pads(const engine::Input& in, std::initializer_list<std::string_view> actions) {
    return keys_help::pads_of(in, {actions.begin(), actions.size()});
}

void keys_help_add(std::string& line, const std::string& keys, std::string_view caption) {
    // An empty key list drops the whole entry, caption included; this is how controller actions
    // without a button vanish from the strip.
    if (keys.empty()) return;
    // The right-to-left language's lines are shaped whole, and broken at spaces from their
    // right end: they keep plain spaces.
    const bool rtl = keys_help_rtl();
    // No separator goes at the start of the text or right after a line break, so a line never
    // opens with a dot.
    if (!line.empty() && line.back() != '\n') line += rtl ? keys_help_gap : keys_help_wrapping_gap;
    // The two spaces set the keys apart from the caption. In the left-to-right case every space in
    // the entry, also those inside a translated caption, is then replaced, so the only places to
    // wrap are the plain spaces after the dot. The search resumes past the inserted character
    // because it takes more than one byte in UTF-8.
    std::string entry = keys + "  " + keys_help_raw(caption);
    if (!rtl)
        for (std::size_t at = entry.find(' '); at != std::string::npos; at = entry.find(' ', at + keys_help_nbsp.size()))
            entry.replace(at, 1, keys_help_nbsp);
    line += entry;
}

}  // namespace

// Joins one key per action with spaces, taking the second key only if the first is unset: move
// actions bound to W, A, S and D give "W A S D". Actions with no binding or no key are passed
// over. If nothing is left the result is "-", so the entry stays visible with a dash, unlike in
// pads_of.
std::string keys_help::keys_of(const engine::Input& in, std::span<const std::string_view> actions) {
    std::string out;
    for (std::string_view a : actions) {
        const engine::ActionBinding* b = in.actions().binding(a);
        if (!b) continue;
        const engine::Key k = b->keys[0] != engine::Key::none ? b->keys[0] : b->keys[1];
        if (k == engine::Key::none) continue;
        if (!out.empty()) out += ' ';
        out += keys_help_key(k);
    }
    return out.empty() ? "-" : out;
}

// Returns an empty string when no action has a button, which makes keys_help_add leave the entry
// out.
std::string keys_help::pads_of(const engine::Input& in, std::span<const std::string_view> actions) {
    std::string out;
    for (std::string_view a : actions)
        if (const engine::ActionBinding* b = in.actions().binding(a); b && b->pad != engine::PadButton::none) {
            if (!out.empty()) out += ' ';
            out += desktop::pad_label(b->pad);
        }
    return out;
}

// Makes three lines of text. The breaks are added by hand between entries, and keys_help_add
// relies on seeing them to start a line without a dot. Shaping must wait until the end, since it
// works on whole lines.
std::string keys_help::keyboard_line(const engine::Input& in) {
    using namespace engine::actions;
    std::string s;
    keys_help_add(s, keys_help_keys(in, {move_forward, move_left, move_back, move_right}), "MOVE");
    // Looking around has no binding to read, so the device's name stands in for the key.
    keys_help_add(s, keys_help_raw("MOUSE"), "LOOK");
    keys_help_add(s, keys_help_keys(in, {fps::actions::fire}), "FIRE");
    keys_help_add(s, keys_help_keys(in, {fps::actions::scope}), "SCOPE");
    keys_help_add(s, keys_help_keys(in, {fps::actions::jump}), "JUMP");
    keys_help_add(s, keys_help_keys(in, {fps::actions::crouch}), "CROUCH");
    s += '\n';
    keys_help_add(s, keys_help_keys(in, {fps::actions::gun_1, fps::actions::gun_2, fps::actions::next_gun}), "GUNS");
    keys_help_add(s, keys_help_keys(in, {actions::medic_kit}), "MEDIC KIT");
    keys_help_add(s, keys_help_keys(in, {actions::air_strike}), "AIR STRIKE");
    keys_help_add(s, keys_help_keys(in, {actions::auto_shoot}), "AUTO");
    keys_help_add(s, keys_help_keys(in, {actions::zoom_in, actions::zoom_out}), "ZOOM");
    s += '\n';
    // ESC is fixed text, matching the pause label in hud_keys, and is followed by whatever key is
    // bound to pause.
    keys_help_add(s, "ESC " + keys_help_keys(in, {actions::pause}), "PAUSE");
    keys_help_add(s, keys_help_keys(in, {actions::more_coins}), "+ COINS");
    keys_help_add(s, keys_help_keys(in, {actions::free_pointer}), "FREE MOUSE");
    keys_help_add(s, "F11", "FULL SCREEN");
    return keys_help_shaped(s);
}

// Same layout for the controller, with the sticks named by fixed text and the rest read from the
// pad bindings.
std::string keys_help::controller_line(const engine::Input& in) {
    using namespace engine::actions;
    std::string s;
    keys_help_add(s, keys_help_raw("LEFT STICK"), "MOVE");
    keys_help_add(s, keys_help_raw("RIGHT STICK"), "LOOK");
    keys_help_add(s, keys_help_pads(in, {fps::actions::fire}), "FIRE");
    keys_help_add(s, keys_help_pads(in, {fps::actions::scope}), "SCOPE");
    keys_help_add(s, keys_help_pads(in, {fps::actions::jump}), "JUMP");
    s += '\n';
    keys_help_add(s, keys_help_pads(in, {fps::actions::crouch}), "CROUCH");
    keys_help_add(s, keys_help_pads(in, {fps::actions::next_gun}), "GUNS");
    keys_help_add(s, keys_help_pads(in, {actions::medic_kit}), "MEDIC KIT");
    keys_help_add(s, keys_help_pads(in, {actions::air_strike}), "AIR STRIKE");
    keys_help_add(s, keys_help_pads(in, {actions::auto_shoot}), "AUTO");
    s += '\n';
    keys_help_add(s, keys_help_pads(in, {actions::zoom_in, actions::zoom_out}), "ZOOM");
    keys_help_add(s, keys_help_pads(in, {actions::pause}), "PAUSE");
    keys_help_add(s, keys_help_pads(in, {actions::more_coins}), "+ COINS");
    return keys_help_shaped(s);
}

void keys_help::refresh() {
    const engine::Input& in = engine::input();
    // Stored first so that update does not rebuild the text again until the device really changes.
    device_ = int(in.device());
    // A finger has no keys: the strip goes, its line kept for when keys come back.
    if (engine::GameObject* s = strip.get()) s->set_active(in.device() != engine::InputDevice::touch);
    if (engine::Text* t = text.get())
        t->text = in.device() == engine::InputDevice::gamepad ? controller_line(in) : keyboard_line(in);
}

// Showing the strip again also picks up bindings or a language changed while it was hidden.
void keys_help::on_enable() { refresh(); }

void keys_help::update() {
    // Only the device is compared each frame; building the text looks up many bindings and
    // translations.
    if (int(engine::input().device()) != device_) refresh();
}

}  // namespace game
