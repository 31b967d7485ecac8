#pragma once
// Buttons as tools see them (the scenario runner, the autoplay bot): which buttons a player
// could press now, and pressing them.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/transform.hpp"
#include "engine/value.hpp"

namespace engine {

class Button;
class GameObject;

// Active, enabled, interactable buttons, in creation order.
std::vector<Button*> clickable_buttons();
// Those among them with a binding to `operation` (with any argument, or with `argument`).
std::vector<Button*> buttons_bound_to(std::string_view operation);
std::vector<Button*> buttons_bound_to(std::string_view operation, const Value& argument);
bool is_bound_to(const Button& button, std::string_view operation, const Value* argument = nullptr);
// The button of an object: on the object itself, else on its nearest ancestor.
Button* button_of(GameObject& object);
// Clicks the button as a player would (false when it is inactive or not interactable).
bool press(Button& button);
// The screen point (of the input's screen size) at the centre of an element, where a tool
// presses to reach it through the event system; nothing when the object has no rectangle.
std::optional<Vec2> screen_point_of(const GameObject& object);

}  // namespace engine
