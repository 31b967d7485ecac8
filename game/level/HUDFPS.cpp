/*
 * Averages the frame rate over stretches of game time. start arms the countdown; update adds one
 * sample per frame and, when the countdown runs out, publishes the mean and starts over.
 */
#include "game/level/HUDFPS.hpp"

#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "engine/ui/text.hpp"

namespace game {

double HUDFPS::frame_rates = 0;
double HUDFPS::frame_counter = 0;

namespace {
const engine::StaticReset reset_HUDFPS{[] { HUDFPS::frame_rates = HUDFPS::frame_counter = 0; }};
}

void HUDFPS::start() {
    if (!engine::app().debug_build())
        if (auto* text = game_object().get<engine::Text>()) text->set_enabled(false);
    timeleft = updateInterval;
}

void HUDFPS::update() {
    const auto& t = engine::time();
    if (t.time_scale() <= 0) return;
    const double dt = t.delta_time();
    timeleft -= dt;
    // Dividing by the scaled step needs the scale on top: at half speed and 60 real frames a
    // second dt is 1/120, so 0.5 * 120 = 60.
    accum += t.time_scale() / dt;
    frames += 1;
    if (timeleft > 0) return;
    const double a = accum / frames;
    if (engine::app().debug_build())
        if (auto* text = game_object().get<engine::Text>()) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "%.2f FPS", a);
            text->text = buf;
            text->color = a < 10 ? engine::Vec4(1, 0, 0, 1) : a < 30 ? engine::Vec4(1, 0.92f, 0.016f, 1) : engine::Vec4(0, 1, 0, 1);
        }
    // A zero dt makes the mean infinite, and one such value would spoil the totals for good.
    if (std::isfinite(a)) {
        frame_rates += a;
        frame_counter += 1;
    }
    timeleft = updateInterval;
    accum = frames = 0;
}

}  // namespace game
