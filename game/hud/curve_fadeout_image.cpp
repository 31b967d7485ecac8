/*
 * Runs a fade whose progress, incrementStep, also decides when the follow-up objects appear. The
 * first showing begins in start, later ones in on_enable, which first hides the follow-ups and
 * clears the once flag.
 */
#include "game/hud/curve_fadeout_image.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"

namespace game {

void curve_fadeout_image::begin() {
    this_image = game_object().get<engine::Image>();
    engine::Image* img = this_image.get();
    if (!img) return;
    initial_color = img->color;
    target_color = {img->color.x, img->color.y, img->color.z, final_offset};
    if (QuickSlideOnEnable) {
        img->color.w = initial_offset;
        incrementStep = 0;
    }
}

void curve_fadeout_image::start() {
    first_time = false;
    begin();
}

void curve_fadeout_image::on_enable() {
    if (first_time) return;
    once = false;
    for (auto& o : next_obj)
        if (o) o->set_active(false);
    begin();
}

void curve_fadeout_image::update() {
    engine::Image* img = this_image.get();
    if (!img) return;
    // The follow-ups are shown on the first frame after progress reaches 1. The loop still runs in
    // the same call after this object has been switched off, so should_disable does not hold them
    // back.
    if (incrementStep >= 1) {
        if (should_disable) game_object().set_active(false);
        if (!once) {
            once = true;
            for (auto& o : next_obj)
                if (o) o->set_active(true);
        }
        return;
    }
    // Both steps run in a slowed frame: at time scale 0.5 progress gains 0.03 plus the scaled time
    // step.
    if (engine::time().time_scale() <= 0.9f) {
        incrementStep += 0.03f;
        img->color += (target_color - img->color) * std::clamp(incrementStep, 0.0f, 1.0f);
    }
    img->color += (target_color - img->color) * std::clamp(curve.evaluate(incrementStep), 0.0f, 1.0f);
    incrementStep += speed * engine::time().delta_time();
}

}  // namespace game
