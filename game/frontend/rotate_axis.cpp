/*
 * Turns its object a little each update along the axis named by `rotate_along`; an unknown name
 * turns nothing and logs on every frame.
 */
#include "game/frontend/rotate_axis.hpp"

#include "engine/runtime.hpp"

namespace game {

void rotate::update() {
    // At speed 10 and a 0.02 s frame, step is 0.2 degrees.
    const float step = speed * engine::time().delta_time();
    auto& t = transform();
    if (rotate_along == "y")
        t.rotate({0, speed, 0});
    else if (rotate_along == "x")
        t.rotate({step, 0, 0});
    else if (rotate_along == "z")
        t.rotate({0, 0, step});
    else if (rotate_along == "-x")
        t.rotate({-step, 0, 0});
    else if (rotate_along == "-z")
        t.rotate({0, 0, -step});
    else
        engine::log().write("please! check your cordinate for rotating for " + game_object().name());
}

}  // namespace game
