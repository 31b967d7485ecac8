#pragma once
// The settings of desktop play, kept in the preference store: the on-screen controls, the look
// (inverted or not, the field of view), the scope on hold or toggle, the frame-rate readout, the
// video settings and the window's place, and the key map. Reads are checked: a stored value out
// of range reads as the nearest allowed one, a stored key map entry that names no key reads as
// the action's defaults (and says so in the log).
//
// install() runs as the game is installed in a runtime: it defines every action of play, reads
// the stored key map and video settings into the runtime, and from then on stores what the
// window reports (full screen by F11, its place and size).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display.hpp"

namespace engine {
class Runtime;
class Prefs;
class InputMap;
class Log;
enum class Key;
enum class PadButton;
}  // namespace engine

namespace game::desktop {

// The on-screen controls: shown while a finger is in use (auto), always, or never.
enum class OnScreenControls { automatic = 0, on = 1, off = 2 };
OnScreenControls on_screen_controls();
void set_on_screen_controls(OnScreenControls mode);

bool invert_y();
void set_invert_y(bool on);
// The scope is on while its key is held (else a press toggles it).
bool scope_hold();
void set_scope_hold(bool on);
bool show_frame_rate();
void set_show_frame_rate(bool on);

// The field of view in degrees, from the top of the picture to the bottom, as the camera has it;
// the default is the game's own view.
inline constexpr int min_fov = 60, max_fov = 110, default_fov = 60;
int field_of_view();
void set_field_of_view(int degrees);

engine::VideoSettings stored_video(const engine::Prefs& prefs);
void store_video(engine::Prefs& prefs, const engine::VideoSettings& video);
std::optional<engine::WindowPlacement> stored_placement(const engine::Prefs& prefs);
void store_placement(engine::Prefs& prefs, const engine::WindowPlacement& placement);

// A binding as stored ("w,up"; "none" for an empty slot), and back; false for text that names
// no key, or more or fewer than two.
std::string binding_text(const std::array<engine::Key, 2>& keys);
bool parse_binding(std::string_view text, std::array<engine::Key, 2>& keys);
// Reads the stored key map into `map` (defined actions only).
void read_key_map(const engine::Prefs& prefs, engine::InputMap& map, engine::Log& log);
// Stores every action's keys; an action at its defaults is stored as removed.
void store_key_map(engine::Prefs& prefs, const engine::InputMap& map);

// How a key is shown to the player: a symbol as it is ("W", "1", "="), or a translation key
// ("SPACE", "LEFT BUTTON", ...) when `translated`.
struct KeyLabel {
    std::string text;
    bool translated = false;
};
KeyLabel key_label(engine::Key key);
// A controller button as players know it ("A", "LB", "RT", "START", ...; "" for none).
std::string pad_label(engine::PadButton button);
// A translation key in the language in use (as it stands without the language manager).
std::string translated(std::string_view key);

void install(engine::Runtime& runtime);

}  // namespace game::desktop
