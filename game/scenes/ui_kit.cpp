/*
 * Creates the interface elements of the scenes by wrapping the engine's make_ functions and then
 * applying the kit's colours, press handling, text sizes and stretching. Text takes one of two
 * paths: text shown as written is shaped for display here, while translated text keeps its
 * authored key and gets a translation component. Panels, pages and dialogs all go through panel(),
 * which decides whether an element stretches with the screen. The functions keep no state and
 * return the element for further set-up.
 */
#include "game/scenes/ui_kit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/localization/Language_Changer_Manager.hpp"
#include "sdk/rtl_shaper.hpp"

namespace game::kit {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {
// The common base of text, label and composed. It does not shape the string, because a label's
// string is a key; and it turns presses off, so a text lying over a button does not take the
// button's press.
engine::Text& ui_kit_text(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string text, float font, Vec4 color) {
    engine::Text& t = engine::make_text(std::move(name), parent, at, size, std::move(text), font);
    t.color = color;
    t.raycast_target = false;
    return t;
}
}  // namespace

engine::Text& text(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string text, float font, Vec4 color) {
    return ui_kit_text(std::move(name), parent, at, size, sdk::shape_for_display(text), font, color);
}

engine::Text& label(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string text, float font, Vec4 color) {
    engine::Text& t = translate(ui_kit_text(std::move(name), parent, at, size, std::move(text), font, color));
    // For example, a label of size 26 may shrink to 20 (19.5 rounded) and one of 56 to 42.
    t.min_font_size = std::round(font * 0.75f);  // a long translation still fits
    return t;
}

// The translation is looked up once, while building. No translation component is added, so this
// text does not follow a later change of language by itself.
engine::Text& composed(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string_view key, std::string_view value,
                       float font, Vec4 color) {
    return ui_kit_text(std::move(name), parent, at, size, Language_Changer_Manager::translated(key, value), font, color);
}

// Adds a component per call without looking for an existing one, so translate a text once: through
// label, Look::translated or translate_caption.
engine::Text& translate(engine::Text& t) {
    t.game_object().add<Langauge_Changer_UI_Text>();
    return t;
}

engine::Button& button(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string caption, const Look& look) {
    engine::Button& b = engine::make_button(std::move(name), parent, at, size, std::move(caption));
    if (auto* img = b.game_object().get<engine::Image>()) {
        // Without a picture the image stays as make_button made it and just takes the colour.
        if (!look.picture.empty()) img->set_picture(std::string(look.picture));
        img->color = look.color;
    }
    if (engine::Text* t = caption_of(b)) {
        if (look.caption) t->color = *look.caption;
        // A translated caption must stay the plain key, so shaping is left to the other branch.
        if (look.translated) translate(*t);
        else t->text = sdk::shape_for_display(t->text);
        // A caption in proportion to its button, set smaller still where a translation runs long.
        t->font_size = std::min(28.0f, std::round(size.y * 0.42f));
        // A button 90 high gives 37.8, rounded to 38 and capped at 28, with a minimum of 20; one
        // 50 high gives 21, with a minimum of 15.
        t->min_font_size = std::round(t->font_size * 0.7f);
    }
    return b;
}

engine::Button& button(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string caption, const Look& look,
                       const engine::Ref<GameObject>& target, std::string operation, engine::Value argument) {
    engine::Button& b = button(std::move(name), parent, at, size, std::move(caption), look);
    // The argument is fixed at build time and is the same at each press.
    b.on_click.add(target, std::move(operation), std::move(argument));
    return b;
}

// Looks the caption up by the child name "Text", so renaming that child makes the button count as
// having no caption: its colour, translation and size are then skipped without an error.
engine::Text* caption_of(engine::Button& b) {
    GameObject* caption = b.game_object().transform().find("Text");
    return caption ? caption->get<engine::Text>() : nullptr;
}

engine::Button& translate_caption(engine::Button& b) {
    if (engine::Text* t = caption_of(b)) translate(*t);
    return b;
}

GameObject& panel(std::string name, GameObject& parent, Vec2 at, Vec2 size, Vec4 color) {
    GameObject& p = engine::make_panel(std::move(name), parent, at, size, color);
    // The size must equal full_screen exactly; a panel of 1280x700 keeps its fixed size on a
    // screen of another shape.
    return size == full_screen ? fill_parent(p) : p;
}

GameObject& hidden_panel(std::string name, GameObject& parent, Vec2 at, Vec2 size, Vec4 color) {
    return hidden(panel(std::move(name), parent, at, size, color));
}

GameObject& page(std::string name, GameObject& parent, std::string picture, Vec4 color, bool active) {
    GameObject& p = panel(std::move(name), parent, {0, 0}, full_screen, color);
    // Relies on make_panel putting an Image on the panel; there is no test for a missing one.
    p.get<engine::Image>()->set_picture(std::move(picture));
    p.set_active(active);
    return p;
}

// Stretches along both axes; an object without a RectTransform comes back unchanged.
GameObject& fill_parent(GameObject& o) {
    if (auto* r = o.get<engine::RectTransform>()) r->set_stretch({1, 1});
    return o;
}

GameObject& anchor(GameObject& o, Vec2 to) {
    if (auto* r = o.get<engine::RectTransform>()) r->set_anchor(to);
    return o;
}

// `at` moves the box alone; the shade stays centred and stretched. The box is active inside an
// inactive shade, so a caller shows or hides the dialog through the box's parent, not through the
// returned box.
GameObject& dialog(std::string name, GameObject& parent, Vec2 at, Vec2 size, Vec4 box_color) {
    GameObject& root = hidden_panel(std::move(name), parent, {0, 0}, full_screen, shade);
    return panel("box", root, at, size, box_color);
}

GameObject& hidden(GameObject& o) {
    o.set_active(false);
    return o;
}

engine::Image& icon(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string picture) {
    engine::Image& img = engine::make_image(std::move(name), parent, at, size, std::move(picture));
    img.raycast_target = false;
    if (size == full_screen) fill_parent(img.game_object());
    return img;
}

// Unlike icon, this leaves the press setting as make_image chose it and does not stretch at
// full_screen size.
engine::Image& fill_bar(std::string name, GameObject& parent, Vec2 at, Vec2 size, std::string picture,
                        engine::FillMethod method) {
    engine::Image& img = engine::make_image(std::move(name), parent, at, size, std::move(picture));
    img.type = engine::ImageType::filled;
    img.fill_method = method;
    return img;
}

engine::Slider& slider_row(std::string name, GameObject& parent, float y, std::string caption, Vec4 caption_color) {
    // The label's name is built from `name` before the slider's line moves it away, so the two
    // lines must keep this order. The label spans -440 to -80 and the slider -50 to 370, which
    // leaves a gap of 30.
    label(name + "_label", parent, {-260, y}, {360, 50}, std::move(caption), 26, caption_color);
    return engine::make_slider(std::move(name), parent, {160, y}, {420, 30});
}

}  // namespace game::kit
