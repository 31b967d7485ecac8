/*
 * Advances the scaled and unscaled game clocks by one frame.
 */
#include "engine/time.hpp"

#include <algorithm>

namespace engine {

void Time::advance(double real_seconds) {
    // Clamped before scaling: 0.5 s counts as 1/3 s, which at time scale 2 adds 2/3 s of game
    // time.
    double dt = std::clamp(real_seconds, 0.0, max_delta);
    ++frame_count_;
    unscaled_delta_ = static_cast<float>(dt);
    delta_ = unscaled_delta_ * time_scale_;
    real_time_ += dt;
    time_ += static_cast<double>(delta_);
}

}  // namespace engine
