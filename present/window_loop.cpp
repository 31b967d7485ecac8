/*
 * Runs play in the window one frame at a time: measure the real time since the last frame, handle
 * events, advance the engine by that time, draw, then sleep until the next slot. The pacer's
 * begin_frame comes before its wait, because the first call sets the schedule that wait moves
 * forward. Scripted frames bypass the pacer and take their step from the caller.
 */
#include "present/window_loop.hpp"

#include <thread>

#include "engine/runtime.hpp"
#include "present/presenter.hpp"

namespace present {

namespace {
// Caps outside 1 to 1000 become 60: a cap of 5000 is paced as 60, not 1000.
int target_or_default(int fps) { return fps > 0 && fps <= 1000 ? fps : 60; }
}  // namespace

double FramePacer::begin_frame(int target_fps) {
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now;
        return 1.0 / target_or_default(target_fps);
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

void FramePacer::wait(int target_fps) {
    if (target_fps <= 0) {
        // No cap: the next frame starts at once (vsync, when on, paces the swap).
        next_ = Clock::now();
        return;
    }
    target_fps = target_or_default(target_fps);
    auto slot = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target_fps));
    // Adding to the planned time, not to now, keeps small oversleeps from piling up: at 50 fps,
    // waking 2 ms late leaves 18 ms until the next slot.
    next_ += slot;
    auto now = Clock::now();
    if (next_ < now) next_ = now;  // late: start the next slot now rather than rushing
    else std::this_thread::sleep_until(next_);
}

std::uint64_t run_window_loop(Presenter& presenter, engine::Runtime& rt, const LoopLimits& limits) {
    FramePacer pacer;
    std::uint64_t frames = 0;
    double elapsed = 0;
    while (true) {
        // The player's frame cap paces the window (0: none).
        int target = rt.display().settings().frame_cap;
        double dt = pacer.begin_frame(target);
        if (!presenter.poll()) break;
        rt.frame(dt);
        presenter.present();
        ++frames;
        elapsed += dt;
        if (rt.app().quit_requested()) break;
        if (limits.max_frames && frames >= limits.max_frames) break;
        if (limits.max_seconds > 0 && elapsed >= limits.max_seconds) break;
        pacer.wait(target);
    }
    return frames;
}

bool step_window_frame(Presenter& presenter, engine::Runtime& rt, double seconds) {
    if (!presenter.poll()) return false;
    rt.frame(seconds);
    presenter.present();
    return true;
}

}  // namespace present
