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
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

enum class WaitKind : std::uint8_t { ready, frame, scaled, real, condition, child };

struct WaitState {
    WaitKind kind = WaitKind::ready;
    double until = 0;              // scaled or real clock value to reach
    std::uint64_t since_frame = 0; // frame in which the wait began
    std::unique_ptr<std::function<bool()>> condition;
};

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        WaitState wait;
        RoutineId id = 0;
        // The exception that ended the routine; the runtime reports it against the owner.
        std::exception_ptr error;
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

// Everything inside a co_await expression is trivially destructible: g++ 12 can destroy
// temporaries of such an expression twice, so the condition of wait_until travels on the heap
// and is owned by the routine from the moment it begins to wait.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()>* condition = nullptr;  // handed to the routine in await_suspend
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// Waits `seconds` of scaled time (time scale 0 freezes it).
WaitAwaiter wait_seconds(double seconds);
// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter wait_real_seconds(double seconds);
// Waits until the next frame's routine phase.
WaitAwaiter next_frame();
// Waits until `condition` returns true (tested once per frame). A condition that owns
// resources (say it captures a shared_ptr) must be a named local: `co_await wait_until(ready);`.
template <class F>
WaitAwaiter wait_until(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a wait_until condition with a non-trivial destructor must be a named local (g++ 12 may "
                  "destroy temporaries of a co_await expression twice)");
    return {WaitKind::condition, 0, new std::function<bool()>(std::forward<F>(condition))};
}

}  // namespace engine
