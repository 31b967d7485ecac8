/*
 * Each frame moves the picture's colour over part of the gap still left to its target, while
 * incrementStep runs from 0 to 1 and then stops the work. The first_time flag leaves the first
 * showing to start and later ones to on_enable.
 */
#include "game/hud/curve_fadeout.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/raw_image.hpp"

namespace game {

void curve_fadeout::begin(float opacity) {
    this_image = game_object().get<engine::RawImage>();
    engine::RawImage* img = this_image.get();
    if (!img) return;
    initial_color = img->color;
    target_color = {img->color.x, img->color.y, img->color.z, 1};
    if (QuickSlideOnEnable) {
        img->color.w = opacity;
        incrementStep = 0;
    }
}

void curve_fadeout::start() {
    first_time = false;
    begin(0.5f);
}

void curve_fadeout::on_enable() {
    if (!first_time) begin(0);
}

void curve_fadeout::update() {
    engine::RawImage* img = this_image.get();
    if (!img || incrementStep >= 1) return;
    // At time scale 0 delta_time adds nothing, so this step alone ends the fade, after 34 frames
    // from 0.
    if (engine::time().time_scale() <= 0.1f) {
        incrementStep += 0.03f;
        img->color += (target_color - img->color) * std::clamp(incrementStep, 0.0f, 1.0f);
    }
    img->color += (target_color - img->color) * std::clamp(curve.evaluate(incrementStep), 0.0f, 1.0f);
    incrementStep += speed * engine::time().delta_time();
}

}  // namespace game
