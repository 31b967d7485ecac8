/*
 * Counts frames against unscaled time, so pausing or slowing the game does not distort the figure.
 * Counting goes on while the readout is hidden; only the text is left unwritten.
 */
#include "game/hud/frame_rate_readout.hpp"

#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/core/desktop_settings.hpp"

namespace game {

void frame_rate_readout::start() {
    if (engine::GameObject* s = shown.get()) s->set_active(desktop::show_frame_rate());
}

void frame_rate_readout::update() {
    const bool on = desktop::show_frame_rate();
    if (engine::GameObject* s = shown.get(); s && s->active_self() != on) s->set_active(on);
    seconds_ += engine::time().unscaled_delta_time();
    ++frames_;
    // With a half-second interval, 30 frames over 0.5 s give 60; both counters then restart
    // together.
    if (seconds_ < interval) return;
    rate_ = frames_ / seconds_;
    seconds_ = 0;
    frames_ = 0;
    if (engine::Text* t = text.get(); t && on) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.0f", std::isfinite(rate_) ? rate_ : 0.0);
        t->text = buffer;
    }
}

}  // namespace game
