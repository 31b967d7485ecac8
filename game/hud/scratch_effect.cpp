/*
 * Animates a mark in two phases, each with its own progress counter: first the image fill, then
 * the scale. start() draws the random target, and update() does nothing more once the width has
 * reached it.
 */
#include "game/hud/scratch_effect.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"

namespace game {

void scratch_effect::start() {
    const float x = engine::random().range(2.5f, 3.0f);
    const float y = engine::random().range(1.0f, 1.3f);
    final_scale = {x, y, 1};
    transform().set_local_scale(initial_scale);
    if (child_image) child_image->set_fill_amount(0);
}

void scratch_effect::update() {
    if (transform().local_scale().x >= final_scale.x) return;
    const float dt = engine::time().delta_time();
    // The stretch waits until the fill has passed 0.99; without an image it starts at once.
    if (!child_image || child_image->fill_amount() <= 0.99f) {
        scrath_lerper += dt / time_of_scrath;
        if (child_image) child_image->set_fill_amount(std::clamp(scrath_lerper, 0.0f, 1.0f));
        if (child_image) return;
    }
    scaling_lerper += dt / time_of_scaling;
    transform().set_local_scale(initial_scale + (final_scale - initial_scale) * std::clamp(scaling_lerper, 0.0f, 1.0f));
}

}  // namespace game
