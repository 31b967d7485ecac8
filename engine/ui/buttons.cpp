/*
 * Finds the buttons that can be clicked at the moment of the call and narrows them down by their
 * bindings, for a caller that presses them directly or at a screen point. The lists hold plain
 * pointers, so use them before buttons can be destroyed or change state.
 */
#include "engine/ui/buttons.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

std::vector<Button*> clickable_buttons() {
    std::vector<Button*> out;
    for (Button* b : runtime().find_all_of_type<Button>())
        if (b->can_click() && !b->game_object().pending_destroy()) out.push_back(b);
    return out;
}

bool is_bound_to(const Button& button, std::string_view operation, const Value* argument) {
    // One matching binding is enough, and a null `argument` matches on the operation alone.
    for (const Binding& b : button.on_click.bindings)
        if (b.operation == operation && (!argument || b.argument == *argument)) return true;
    return false;
}

std::vector<Button*> buttons_bound_to(std::string_view operation) {
    std::vector<Button*> out;
    for (Button* b : clickable_buttons())
        if (is_bound_to(*b, operation)) out.push_back(b);
    return out;
}

std::vector<Button*> buttons_bound_to(std::string_view operation, const Value& argument) {
    std::vector<Button*> out;
    for (Button* b : clickable_buttons())
        if (is_bound_to(*b, operation, &argument)) out.push_back(b);
    return out;
}

Button* button_of(GameObject& object) { return object.get_in_parent<Button>(); }

bool press(Button& button) { return button.click(); }

std::optional<Vec2> screen_point_of(const GameObject& object) {
    const RectTransform* r = object.get<RectTransform>();
    if (!r) return std::nullopt;
    // The mapping is worked out from the current screen size at each call, so a point kept across
    // a resize goes stale.
    return canvas_mapping(runtime().input().screen_size()).to_screen(r->canvas_center());
}

}  // namespace engine
