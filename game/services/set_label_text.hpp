#pragma once
// Puts a text on the label an object carries (a text widget); nothing when it has none.

#include <string>

#include "engine/game_object.hpp"

namespace game {

void set_label_text(const engine::Ref<engine::GameObject>& label, const std::string& text);
// The text an object's label shows ("" when it has none).
std::string label_text(const engine::Ref<engine::GameObject>& label);

}  // namespace game
