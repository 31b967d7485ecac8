#include "engine/routine.hpp"

#include <exception>

#include "engine/runtime.hpp"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log().error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        log().error("routine stopped by an exception");
    }
}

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
WaitState make_wait(WaitKind kind, double seconds, std::function<bool()> condition) {
    Time& t = time();
    WaitState w;
    w.kind = kind;
    w.since_frame = t.frame_count();
    if (kind == WaitKind::scaled) w.until = t.time() + seconds;
    if (kind == WaitKind::real) w.until = t.real_time() + seconds;
    w.condition = std::move(condition);
    return w;
}
}  // namespace

void WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().wait = make_wait(kind, seconds, std::move(condition)); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // The child belongs to the component that owns the parent.
    Runtime& rt = runtime();
    parent.promise().wait = make_wait(WaitKind::child, 0, {});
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

WaitAwaiter wait_seconds(double seconds) { return {WaitKind::scaled, seconds, {}}; }
WaitAwaiter wait_real_seconds(double seconds) { return {WaitKind::real, seconds, {}}; }
WaitAwaiter next_frame() { return {WaitKind::frame, 0, {}}; }
WaitAwaiter wait_until(std::function<bool()> condition) { return {WaitKind::condition, 0, std::move(condition)}; }

}  // namespace engine
