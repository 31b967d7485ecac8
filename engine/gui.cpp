#include "engine/gui.hpp"

#include "engine/ui/canvas_space.hpp"

namespace engine {

void Gui::begin_frame() {
    shown_.swap(items_);
    items_.clear();
    scale_ = Vec2(1, 1);
    origin_ = Vec2(0, 0);
    // A click queued before this frame applies to the buttons drawn in it.
    active_text_ = std::move(queued_text_);
    queued_text_.reset();
    active_point_ = queued_point_;
    queued_point_.reset();
    if (active_text_) text_hit_ = false;
}

Vec2 Gui::canvas_size() const { return canvas_extent(screen_size); }

GuiRect Gui::map(GuiRect r) const {
    const CanvasMapping m = canvas_mapping(screen_size);
    // The canvas's top-left corner on the screen (top-left origin); bars are even on both sides.
    const Vec2 top_left{m.offset.x, m.offset.y};
    const Vec2 at = (origin_ + Vec2(r.x, r.y) * scale_) * m.scale + top_left;
    return {at.x, at.y, r.w * scale_.x * m.scale, r.h * scale_.y * m.scale};
}

bool Gui::take_click(const GuiRect& r, std::string_view text) {
    if (active_text_ && *active_text_ == text) {
        active_text_.reset();
        text_hit_ = true;
        return true;
    }
    if (active_point_ && r.contains(*active_point_)) {
        active_point_.reset();
        return true;
    }
    return false;
}

bool Gui::button(GuiRect r, std::string_view text) {
    GuiRect s = map(r);
    items_.push_back({Kind::button, s, std::string(text), {}});
    return take_click(s, text);
}

bool Gui::cancel_button(GuiRect r, std::string_view text) {
    GuiRect s = map(r);
    items_.push_back({Kind::button, s, std::string(text), {}, true});
    return take_click(s, text);
}

bool Gui::picture_button(GuiRect r, std::string_view picture, std::string_view text) {
    GuiRect s = map(r);
    items_.push_back({Kind::button, s, std::string(text), std::string(picture)});
    return take_click(s, text.empty() ? picture : text);
}

const Gui::Item* Gui::item_at(Vec2 p) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->kind != Kind::label && it->rect.contains(p)) return &*it;
    return nullptr;
}

void Gui::label(GuiRect r, std::string_view text) { items_.push_back({Kind::label, map(r), std::string(text), {}}); }
void Gui::box(GuiRect r, std::string_view text) { items_.push_back({Kind::box, map(r), std::string(text), {}}); }
void Gui::shade(GuiRect r) { items_.push_back({Kind::shade, map(r), {}, {}}); }

void Gui::picture(GuiRect r, std::string_view picture) {
    items_.push_back({Kind::picture, map(r), {}, std::string(picture)});
}

}  // namespace engine
