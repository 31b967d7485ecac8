#pragma once
// Small helpers for scene builders: a canvas and its elements in a line each. Positions are
// anchored positions (relative to the parent's pivot; on a canvas made here, the middle of
// the screen), sizes in canvas pixels.
//
//   GameObject& hud = make_canvas("HudCanvas");
//   GameObject& panel = make_panel("pause_panel", hud, {0, 0}, {600, 400});
//   Button& b = make_button("resume_pressed", panel, {0, -100}, {240, 80}, "RESUME");
//   b.on_click.add(controller, "resume_pressed");

#include <string>

#include "engine/game_object.hpp"

namespace engine {

class RectTransform;
class Image;
class Text;
class Button;
class Slider;
class ScrollRect;

// A root canvas spanning the reference canvas.
GameObject& make_canvas(std::string name, int sort_order = 0);
// An object with a rectangle and nothing else.
GameObject& make_rect(std::string name, GameObject& parent, Vec2 position, Vec2 size);
// A rectangle with an image: a picture by name, or a plain colour when `picture` is empty.
Image& make_image(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string picture = {});
// A panel: an image that takes presses, so what lies behind it does not.
GameObject& make_panel(std::string name, GameObject& parent, Vec2 position, Vec2 size, Vec4 color = {0, 0, 0, 0.6f});
Text& make_text(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string text, float font_size = 28);
// A button with an image (its target graphic) and, when `label` is given, a child text that
// does not take presses itself.
Button& make_button(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string label = {});
// A slider 0..1 (left to right) with a background, a fill and a square handle.
Slider& make_slider(std::string name, GameObject& parent, Vec2 position, Vec2 size);
// A scroll view with a viewport of `size` and a content rectangle of `content_size`, its top
// left corner at the viewport's top left (the content's pivot).
ScrollRect& make_scroll_view(std::string name, GameObject& parent, Vec2 position, Vec2 size, Vec2 content_size);

}  // namespace engine
