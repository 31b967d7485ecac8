/*
 * The draw happens once, in awake; without a label, or with no texts, the fields and the label
 * stay as they were.
 */
#include "game/frontend/show_random_texts.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"

namespace game {

void show_random_texts::awake() {
    auto* label = game_object().get<engine::Text>();
    if (!label || texts.empty()) return;
    my_text = label;
    random_number = engine::random().range(0, static_cast<int>(texts.size()));
    label->text = texts[static_cast<std::size_t>(random_number)];
}

}  // namespace game
