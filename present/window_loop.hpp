#pragma once
// The windowed frame loop: poll the window, run one engine frame on the real clock, present,
// and wait for the next frame slot of the player's frame cap (60 unless changed; none runs
// frames back to back). With vsync off the swap never waits for the display, so pacing is ours.

#include <chrono>
#include <cstdint>

namespace engine {
class Runtime;
}

namespace present {

class Presenter;

// Sleeps until the next frame slot; a late frame starts the next slot at once (no catch-up).
// A target of 0 or less does not wait.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Seconds since the previous call (the frame's real time); the first call returns 1/target.
    double begin_frame(int target_fps);
    void wait(int target_fps);

private:
    Clock::time_point last_{}, next_{};
    bool started_ = false;
};

struct LoopLimits {
    std::uint64_t max_frames = 0;  // 0: no limit
    double max_seconds = 0;        // real seconds; 0: no limit
};

// Plays until the window is closed, the game quits or a limit is reached; returns the frames run.
std::uint64_t run_window_loop(Presenter& presenter, engine::Runtime& runtime, const LoopLimits& limits = {});

// One frame as a scenario runs it in the window: events, a frame of `seconds`, present.
// Returns false once the window was closed.
bool step_window_frame(Presenter& presenter, engine::Runtime& runtime, double seconds);

}  // namespace present
