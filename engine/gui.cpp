/*
 * Records a frame's interface as a list of items in screen pixels and tells each button call on
 * the spot whether it was clicked. begin_frame keeps the previous list as shown_ and looks up
 * there what lay under a queued click; the draw calls then map their rectangles, and buttons
 * compare themselves with that click before they are listed. end_frame must close the frame,
 * because items of layers above 0 wait in over_ until then. A click that no button takes lasts one
 * frame at most.
 */
#include "engine/gui.hpp"

#include <cmath>

#include "engine/ui/canvas_space.hpp"

namespace engine {

void Gui::begin_frame() {
    shown_.swap(items_);
    items_.clear();
    scale_ = Vec2(1, 1);
    origin_ = Vec2(0, 0);
    layer_ = 0;
    // A click queued before this frame applies to the buttons drawn in it: to the one that lay
    // on top at that point when the player clicked.
    active_text_ = std::move(queued_text_);
    // A moved-from optional still holds a value, so without this reset click_pending() would stay
    // true.
    queued_text_.reset();
    active_point_ = queued_point_;
    queued_point_.reset();
    click_target_.reset();
    blocked_ = false;
    if (active_point_) {
        // Nothing drawn there yet (a click in the first frame of a screen): the first button
        // drawn under the point takes it.
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it)
            if (it->kind != Kind::label && it->rect.contains(*active_point_)) {
                if (it->kind == Kind::button) click_target_ = *it;
                else blocked_ = true;
                break;
            }
        if (blocked_) active_point_.reset();
    }
    // Cleared only when a new text click starts, so the last result stays readable in later
    // frames.
    if (active_text_) text_hit_ = false;
}

void Gui::end_frame() {
    for (Item& item : over_) items_.push_back(std::move(item));
    over_.clear();
}

void Gui::push(Item item) {
    item.layer = layer_;
    if (layer_ == 0) items_.push_back(std::move(item));
    else over_.push_back(std::move(item));
}

Vec2 Gui::canvas_size() const { return canvas_extent(screen_size); }

GuiRect Gui::map(GuiRect r) const {
    const CanvasMapping m = canvas_mapping(screen_size);
    // The canvas's top-left corner on the screen (top-left origin); bars are even on both sides.
    const Vec2 top_left{m.offset.x, m.offset.y};
    // The origin is in canvas pixels and is not scaled: with scale (2, 2), origin (100, 50) and a
    // rectangle at (10, 20), the canvas point is (120, 90), which the mapping then scales and
    // offsets.
    const Vec2 at = (origin_ + Vec2(r.x, r.y) * scale_) * m.scale + top_left;
    return {at.x, at.y, r.w * scale_.x * m.scale, r.h * scale_.y * m.scale};
}

bool Gui::take_click(const Item& item) {
    const std::string& name = item.text.empty() ? item.picture : item.text;
    if (active_text_ && *active_text_ == name) {
        active_text_.reset();
        text_hit_ = true;
        return true;
    }
    // A button is a new item each frame, so it is recognised by text, picture and corner: a shift
    // from x = 100 to 100.5 still matches, one to 101 does not.
    const bool on_top = !click_target_ || (click_target_->text == item.text && click_target_->picture == item.picture &&
                                           std::abs(click_target_->rect.x - item.rect.x) < 1 &&
                                           std::abs(click_target_->rect.y - item.rect.y) < 1);
    if (active_point_ && on_top && item.rect.contains(*active_point_)) {
        active_point_.reset();
        return true;
    }
    return false;
}

bool Gui::button(GuiRect r, std::string_view text) { return pushed_button({Kind::button, map(r), std::string(text), {}}); }

bool Gui::cancel_button(GuiRect r, std::string_view text) {
    return pushed_button({Kind::button, map(r), std::string(text), {}, true});
}

bool Gui::safe_cancel_button(GuiRect r, std::string_view text) {
    return pushed_button({Kind::button, map(r), std::string(text), {}, true, true});
}

bool Gui::picture_button(GuiRect r, std::string_view picture, std::string_view text) {
    return pushed_button({Kind::button, map(r), std::string(text), std::string(picture)});
}

bool Gui::pushed_button(Item item) {
    // Tested first, because push moves the item away.
    const bool clicked = take_click(item);
    push(std::move(item));
    return clicked;
}

const Gui::Item* Gui::item_at(Vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->kind != Kind::label && it->rect.contains(p)) return &*it;
    return nullptr;
}

void Gui::label(GuiRect r, std::string_view text) { push({Kind::label, map(r), std::string(text), {}}); }
void Gui::box(GuiRect r, std::string_view text) { push({Kind::box, map(r), std::string(text), {}}); }
void Gui::shade(GuiRect r) { push({Kind::shade, map(r), {}, {}}); }

void Gui::picture(GuiRect r, std::string_view picture) { push({Kind::picture, map(r), {}, std::string(picture)}); }

}  // namespace engine
