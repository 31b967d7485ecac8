/*
 * Turns `Character` by the direction of each drag event, not by its length: on_pointer_down
 * records the start, and on_drag compares with it and moves it along. With `Character` null, both
 * turns do nothing.
 */
#include "game/frontend/RotatingCharacters.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/pointer_event.hpp"

namespace game {

void RotatingCharacters::RotateLeft() {
    if (Character) Character->transform().rotate({0, -10, 0});
}

void RotatingCharacters::RotateRight() {
    if (Character) Character->transform().rotate({0, 10, 0});
}

void RotatingCharacters::on_pointer_down(const engine::PointerEvent& e) { LastMousePos = engine::Vec3(e.position, 0); }

void RotatingCharacters::on_drag(const engine::PointerEvent& e) {
    // From x 100 to 130 d is -30, so a move to the right calls RotateLeft; a purely vertical move
    // gives 0 and turns nothing.
    const float d = LastMousePos.x - e.position.x;
    if (d < 0)
        RotateLeft();
    else if (d > 0)
        RotateRight();
    else
        return;
    LastMousePos = engine::Vec3(e.position, 0);
}

const engine::OpTable& RotatingCharacters::operations() const {
    static const engine::OpTable table{
        {"RotateLeft", &RotatingCharacters::RotateLeft},
        {"RotateRight", &RotatingCharacters::RotateRight},
    };
    return table;
}

}  // namespace game
