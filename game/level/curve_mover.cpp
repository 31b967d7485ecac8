/*
 * Slides an object back to its home position and switches its follow-up objects on during the way.
 * awake records home before anything has moved, begin_glide displaces the object, and update
 * closes the gap, with incrementStep as the progress from 0 to 1.
 */
#include "game/level/curve_mover.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "game/core/check.hpp"

namespace game {

void curve_mover::awake() {
    thisTransform = game_object();
    targetToReach = transform().local_position();
}

void curve_mover::begin_glide() {
    once = false;
    for (auto& o : next_obj)
        if (o) o->set_active(false);
    // Without the quick slide the progress is not reset: a finished glide stays finished, and the
    // follow-ups come back on at the next update that is not held.
    if (QuickSlideOnEnable) {
        transform().translate(quickSlideDistance, engine::Space::self);
        incrementStep = 0;
    }
}

void curve_mover::start() {
    first_time = false;
    begin_glide();
}

void curve_mover::on_enable() {
    // The first showing is left to start, which runs after on_enable; otherwise the object would
    // be displaced twice.
    if (!first_time) begin_glide();
}

void curve_mover::set_defined_pos() { transform().set_position(targetToReach); }

void curve_mover::glide_by(float factor) {
    const engine::Vec3 p = transform().local_position();
    transform().set_local_position(p + (targetToReach - p) * factor);
}

void curve_mover::update() {
    if ((check::custom_ins_started && check::custom_ins_started()) || paused()) return;
    // Tested before the return below, so that a long frame taking progress from 0.3 past 1 still
    // switches the follow-ups on in the next update.
    if (incrementStep >= 0.4f && !once) {
        once = true;
        for (auto& o : next_obj)
            if (o) o->set_active(true);
    }
    if (incrementStep >= 1) return;
    if (engine::time().time_scale() <= 0.1f) {
        incrementStep += paused_step;
        glide_by(std::clamp(incrementStep, 0.0f, 1.0f));
    }
    glide_by(std::clamp(curve.evaluate(incrementStep), 0.0f, 1.0f));
    incrementStep += speed * engine::time().delta_time();
}

const engine::OpTable& curve_mover::operations() const {
    static const engine::OpTable table{{"set_defined_pos", &curve_mover::set_defined_pos}};
    return table;
}

}  // namespace game
