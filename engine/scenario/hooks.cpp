#include "engine/scenario/hooks.hpp"

namespace engine::scenario {

namespace {
// A function-local static: registrations run during static initialisation, in any order.
AutoplayHook& autoplay() {
    static AutoplayHook hook;
    return hook;
}
}  // namespace

void set_autoplay_hook(AutoplayHook hook) { autoplay() = std::move(hook); }
const AutoplayHook& autoplay_hook() { return autoplay(); }

}  // namespace engine::scenario
