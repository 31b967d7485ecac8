/*
 * Builds interface objects from code, each helper resting on a simpler one: make_rect() creates
 * the object and its rectangle, make_image() and make_text() add a graphic, and the button, slider
 * and scroll view join these to a component that points at its parts. Those three open a
 * Runtime::Construction scope before creating anything, so the component wakes only once its
 * references are in place.
 */
#include "engine/ui/build.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine {

GameObject& make_canvas(std::string name, int sort_order) {
    GameObject& o = create_object(std::move(name));
    auto& r = o.add<RectTransform>();
    r.size = canvas_size;
    o.transform().set_local_position({canvas_width / 2, canvas_height / 2, 0});
    auto& canvas = o.add<Canvas>();
    // Can be set after the component is added, because canvases_in_draw_order() reads it afresh
    // each time it sorts.
    canvas.sort_order = sort_order;
    canvas.fit();  // its elements are placed from its edges as they are added
    return o;
}

GameObject& make_rect(std::string name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject& o = create_object(std::move(name), &parent);
    o.add<RectTransform>().size = size;
    o.transform().set_local_position({position.x, position.y, 0});
    return o;
}

Image& make_image(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string picture) {
    GameObject& o = make_rect(std::move(name), parent, position, size);
    auto& img = o.add<Image>();
    if (!picture.empty()) img.set_picture(std::move(picture));
    return img;
}

GameObject& make_panel(std::string name, GameObject& parent, Vec2 position, Vec2 size, Vec4 color) {
    Image& img = make_image(std::move(name), parent, position, size);
    img.color = color;
    return img.game_object();
}

Text& make_text(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string text, float font_size) {
    GameObject& o = make_rect(std::move(name), parent, position, size);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    return t;
}

Button& make_button(std::string name, GameObject& parent, Vec2 position, Vec2 size, std::string label) {
    Runtime::Construction scope(runtime());
    Image& img = make_image(std::move(name), parent, position, size);
    GameObject& o = img.game_object();
    auto& b = o.add<Button>();
    // The graphic sits on the button's own object, so a press on the image finds the button
    // without climbing to a parent.
    b.target_graphic = &img;
    if (!label.empty()) {
        Text& t = make_text("Text", o, {0, 0}, size, std::move(label));
        // Children are hit before their parent, so with this on, the label would become the
        // event's hit object in place of the button's image.
        t.raycast_target = false;
    }
    return b;
}

Slider& make_slider(std::string name, GameObject& parent, Vec2 position, Vec2 size) {
    Runtime::Construction scope(runtime());
    Image& bg = make_image(std::move(name), parent, position, size);
    bg.color = {0.25f, 0.25f, 0.25f, 1};
    GameObject& o = bg.game_object();
    Image& fill = make_image("Fill", o, {0, 0}, size);
    fill.color = {0.95f, 0.65f, 0.1f, 1};
    fill.raycast_target = false;
    // The handle is a square 1.4 times the shorter side, so it sticks out of the bar: a 300 x 20
    // slider gets a 28 x 28 handle.
    const float knob = std::min(size.x, size.y) * 1.4f;
    Image& handle = make_image("Handle", o, {0, 0}, {knob, knob});
    auto& s = o.add<Slider>();
    s.fill_rect = fill.game_object().get<RectTransform>();
    s.handle_rect = handle.game_object().get<RectTransform>();
    s.target_graphic = &handle;
    // Comes after both rectangles are assigned, so the starting value is set on a slider that
    // already has its parts.
    s.set_value_without_notify(0);
    return s;
}

ScrollRect& make_scroll_view(std::string name, GameObject& parent, Vec2 position, Vec2 size, Vec2 content_size) {
    Runtime::Construction scope(runtime());  // the fields are set before the scroll view wakes
    Image& bg = make_image(std::move(name), parent, position, size);
    bg.color = {0, 0, 0, 0.25f};
    GameObject& o = bg.game_object();
    GameObject& viewport = make_rect("Viewport", o, {0, 0}, size);
    viewport.get<RectTransform>()->clip_children = true;
    // Half the size left and up from the viewport's middle: a 600 x 400 viewport puts the content
    // at (-300, 200).
    GameObject& content = make_rect("Content", viewport, {-size.x / 2, size.y / 2}, content_size);
    auto* content_rect = content.get<RectTransform>();
    // With the pivot at the top left, that position is the content's corner, and content larger
    // than the viewport extends to the right and downwards.
    content_rect->pivot = {0, 1};
    auto& sr = o.add<ScrollRect>();
    sr.viewport = viewport.get<RectTransform>();
    sr.content = content_rect;
    return sr;
}

}  // namespace engine
