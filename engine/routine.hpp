#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   engine::Routine RespawPlayer() {
//       co_await engine::wait_seconds(2);        // scaled time: stands still at time scale 0
//       co_await engine::wait_real_seconds(1);   // real time: runs on while paused
//       co_await engine::next_frame();
//       co_await engine::wait_until([&] { return ready; });
//       co_await other_routine();                // runs the child to its end first
//   }
//   start_routine(RespawPlayer());
//
// A started routine runs at once up to its first wait. Afterwards it is resumed in the routine
// phase of a later frame (never in the frame in which it began to wait). It stops when its
// object becomes inactive or is destroyed, when its component is destroyed, or by hand.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

enum class WaitKind : std::uint8_t { ready, frame, scaled, real, condition, child };

struct WaitState {
    WaitKind kind = WaitKind::ready;
    double until = 0;              // scaled or real clock value to reach
    std::uint64_t since_frame = 0; // frame in which the wait began
    std::function<bool()> condition;
};

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineId id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    explicit operator bool() const { return bool(h_); }

    // co_await child(): the child runs as its own routine of the same component and the parent
    // waits until it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time (time scale 0 freezes it).
WaitAwaiter wait_seconds(double seconds);
// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter wait_real_seconds(double seconds);
// Waits until the next frame's routine phase.
WaitAwaiter next_frame();
// Waits until `condition` returns true (tested once per frame).
WaitAwaiter wait_until(std::function<bool()> condition);

}  // namespace engine
