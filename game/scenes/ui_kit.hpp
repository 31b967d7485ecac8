#pragma once
// The interface kit of the scene builders: texts, buttons, panels, pictures, bars and slider
// rows on the 1280x720 reference canvas, in a line each, with the few looks the scenes share.
// A scene keeps its own looks as constants beside its builder:
//
//   constexpr kit::Look pause_look{.color = kit::control_grey, .caption = kit::white, .translated = true};
//   GameObject& pause = kit::hidden_panel("pause_panel", canvas, {0, 0}, kit::full_screen, kit::night(0.7f));
//   kit::label("title", pause, {0, 160}, {600, 80}, "PAUSED", 56, kit::white);
//   kit::button("resume_pressed", pause, {0, 40}, {320, 80}, "RESUME", pause_look, gm, "resume_pressed");
//
// Texts made here take no presses. A translated text's authored text is its translation key.

#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/value.hpp"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
enum class FillMethod;
}  // namespace engine

namespace game::kit {

// The reference screen. A panel, page or picture made here at this size fills the screen of any
// shape (it stretches with the canvas, see engine/ui/rect_transform.hpp).
inline constexpr engine::Vec2 full_screen{1280, 720};
inline constexpr engine::Vec4 white{1, 1, 1, 1};
inline constexpr engine::Vec4 clear{0, 0, 0, 0};
// The engine's default text colour.
inline constexpr engine::Vec4 dark_grey{0.2f, 0.2f, 0.2f, 1};
// The dark blue of the in-level panels and hints, at some opacity, and the grey of their buttons.
constexpr engine::Vec4 night(float alpha) { return {0.05f, 0.08f, 0.12f, alpha}; }
inline constexpr engine::Vec4 control_grey{0.15f, 0.2f, 0.25f, 0.9f};
// The colour of a button that goes on (play, resume, yes).
inline constexpr engine::Vec4 go_green{0.2f, 0.55f, 0.2f, 1};
// The yellow of coin counts and of the hints.
inline constexpr engine::Vec4 coin_gold{1, 0.85f, 0.2f, 1};
inline constexpr engine::Vec4 hint_yellow{1, 0.92f, 0.4f, 1};

// How a button looks: its picture tinted by `color` (a plain rectangle without a picture), its
// caption's colour (the engine's dark default when unset) and whether the caption is translated
// (not for numbers, names and symbols, which are shown as written).
struct Look {
    engine::Vec4 color{1, 1, 1, 1};
    std::string_view picture{};
    std::optional<engine::Vec4> caption{};
    bool translated = false;
};

// A text in `color`, shown as written (a number, a name, a symbol); one with right-to-left
// letters is shaped for display, so it must not come shaped already.
engine::Text& text(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string text, float font,
                   engine::Vec4 color);
// A text whose authored text is its translation key.
engine::Text& label(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string text,
                    float font, engine::Vec4 color);
// A text made from a translation key that holds "{0}" for `value` ("LEVEL {0}", "2"), in the
// language of the moment (Language_Changer_Manager::translated).
engine::Text& composed(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string_view key,
                       std::string_view value, float font, engine::Vec4 color);
// Adds the translation to a text.
engine::Text& translate(engine::Text& t);

// A button with an optional caption ("Text").
engine::Button& button(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string caption,
                       const Look& look);
// The same, bound to `operation` on `target` (with its fixed argument, if any).
engine::Button& button(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string caption,
                       const Look& look, const engine::Ref<engine::GameObject>& target, std::string operation,
                       engine::Value argument = {});
// A button's caption, or nullptr when it has none.
engine::Text* caption_of(engine::Button& b);
// Translates the caption of a button, if it has one.
engine::Button& translate_caption(engine::Button& b);

// A panel: an image in `color` that takes presses, so what lies behind it does not.
engine::GameObject& panel(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, engine::Vec4 color);
// The same, inactive until something shows it.
engine::GameObject& hidden_panel(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                                 engine::Vec4 color);
// A full-screen page showing `picture` over `color`.
engine::GameObject& page(std::string name, engine::GameObject& parent, std::string picture, engine::Vec4 color, bool active);
// Makes an element grow with its parent as the screen changes shape; returns it.
engine::GameObject& fill_parent(engine::GameObject& o);
// Where an element keeps to as the screen changes shape: the point of its parent it is placed
// from (see engine/ui/rect_transform.hpp). The middle is the default.
inline constexpr engine::Vec2 top_left{0, 1}, top{0.5f, 1}, top_right{1, 1}, left{0, 0.5f}, right{1, 0.5f},
    bottom_left{0, 0}, bottom{0.5f, 0}, bottom_right{1, 0};
engine::GameObject& anchor(engine::GameObject& o, engine::Vec2 to);

// The band the banners keep to: the advert network's and the publisher's strips show there, in
// the middle of the screen's bottom edge, and nothing a player presses lies in it. Canvas
// pixels from the bottom middle of the screen.
inline constexpr engine::Vec2 banner_band{640, 100};

// A dialog: a hidden full-screen shade `name` that takes every press, with the dialog's box
// "box" on it; what the dialog shows goes into the box. Returns the box.
engine::GameObject& dialog(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                           engine::Vec4 box_color);
// The shade's colour.
inline constexpr engine::Vec4 shade{0, 0, 0, 0.55f};
// Makes an object inactive; returns it.
engine::GameObject& hidden(engine::GameObject& o);

// A picture that takes no presses.
engine::Image& icon(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string picture);
// A picture drawn in part, by its fill amount (a health bar, a countdown ring); it takes presses.
engine::Image& fill_bar(std::string name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, std::string picture,
                        engine::FillMethod method);
// A settings row: a translated caption "<name>_label" on the left, the slider `name` on the right.
engine::Slider& slider_row(std::string name, engine::GameObject& parent, float y, std::string caption,
                           engine::Vec4 caption_color);

}  // namespace game::kit
