#pragma once
// Clocks of the running game. Frame times are single precision, as the game's arithmetic
// expects; the running totals are kept in double so long sessions do not lose resolution.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time this frame: real frame time x time scale (0 while paused).
    float delta_time() const { return delta_; }
    // Seconds of real time this frame, whatever the time scale.
    float unscaled_delta_time() const { return unscaled_delta_; }
    // Game seconds since start (scaled).
    double time() const { return time_; }
    // Real seconds since start; the headless runner advances it by exactly 1/60 per frame.
    double real_time() const { return real_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    // Frames begun so far (the first frame is frame 1).
    std::uint64_t frame_count() const { return frame_count_; }

    // Driven by the runtime at the start of each frame. A frame never counts for more than
    // `max_delta` seconds, so a stall (a debugger, a slow load) does not make the game jump.
    void advance(double real_seconds);
    static constexpr double max_delta = 1.0 / 3.0;

private:
    float delta_ = 0, unscaled_delta_ = 0, time_scale_ = 1;
    double time_ = 0, real_time_ = 0;
    std::uint64_t frame_count_ = 0;
};

}  // namespace engine
