#pragma once
// A listener a service calls back later, held as a checked handle: the listener is a
// component, and a component destroyed before its callback simply gets none.

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"

namespace sdk {

template <class L>
class ListenerRef {
public:
    ListenerRef() = default;
    explicit ListenerRef(L& listener) : ref_(dynamic_cast<engine::Component*>(&listener)) {}
    L* get() const { return dynamic_cast<L*>(ref_.get()); }
    explicit operator bool() const { return get() != nullptr; }
    // Calls the listener back with `f(listener)` when it still exists. An exception from it is
    // reported against the listener's component, which is disabled; the service goes on.
    template <class F>
    void notify(F&& f) const {
        L* l = get();
        if (!l) return;
        try {
            f(*l);
        } catch (...) {
            engine::component_failed(*ref_.get(), "a service callback");
        }
    }

private:
    engine::Ref<engine::Component> ref_;
};

}  // namespace sdk
