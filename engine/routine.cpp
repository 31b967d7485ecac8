#include "engine/routine.hpp"

#include <exception>

#include "engine/runtime.hpp"

namespace engine {

// Kept for the runtime, which logs it with the owner's names once the resume returns.
void Routine::promise_type::unhandled_exception() { error = std::current_exception(); }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

namespace {
void begin_wait(WaitState& w, WaitKind kind, double seconds, std::function<bool()>* condition) {
    Time& t = time();
    w.kind = kind;
    w.since_frame = t.frame_count();
    w.until = kind == WaitKind::scaled ? t.time() + seconds : kind == WaitKind::real ? t.real_time() + seconds : 0;
    w.condition.reset(condition);
}
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) { begin_wait(h.promise().wait, kind, seconds, condition); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // The child belongs to the component that owns the parent.
    Runtime& rt = runtime();
    begin_wait(parent.promise().wait, WaitKind::child, 0, nullptr);
    RoutineId parent_id = parent.promise().id;
    Component* owner = rt.routine_owner(parent_id);
    if (!owner) {
        child.destroy();
        parent.promise().wait.kind = WaitKind::ready;
        return false;
    }
    RoutineId id = rt.start_routine(*owner, child, parent_id);
    // A child that finished at once lets the parent go straight on.
    return id != 0 && parent.promise().wait.kind == WaitKind::child;
}

WaitAwaiter wait_seconds(double seconds) { return {WaitKind::scaled, seconds, nullptr}; }
WaitAwaiter wait_real_seconds(double seconds) { return {WaitKind::real, seconds, nullptr}; }
WaitAwaiter next_frame() { return {WaitKind::frame, 0, nullptr}; }

}  // namespace engine
