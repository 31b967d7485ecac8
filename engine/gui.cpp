#include "engine/gui.hpp"

namespace engine {

void Gui::begin_frame() {
    shown_.swap(items_);
    items_.clear();
    scale_ = Vec2(1, 1);
    // A click queued before this frame applies to the buttons drawn in it.
    active_text_ = std::move(queued_text_);
    queued_text_.reset();
    active_point_ = queued_point_;
    queued_point_.reset();
    if (active_text_) text_hit_ = false;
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
void Gui::picture(GuiRect r, std::string_view picture) {
    items_.push_back({Kind::picture, map(r), {}, std::string(picture)});
}

}  // namespace engine
