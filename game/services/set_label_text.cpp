/*
 * Writes and reads the text widget on an object, treating a null reference and an object without
 * the widget alike: no write, empty read.
 */
#include "game/services/set_label_text.hpp"

#include "engine/ui/text.hpp"

namespace game {

void set_label_text(const engine::Ref<engine::GameObject>& label, const std::string& text) {
    if (auto* o = label.get())
        if (auto* t = o->get<engine::Text>()) t->text = text;
}

std::string label_text(const engine::Ref<engine::GameObject>& label) {
    auto* o = label.get();
    auto* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text : std::string();
}

}  // namespace game
