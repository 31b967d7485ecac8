#pragma once
// The autoplay bot lives in the game, which the executable links but does not name; it
// registers itself once at start-up:
//
//   static const engine::scenario::AutoplayRegistration bot{[](engine::Runtime& rt, int levels) {
//       ...; return 0;   // the exit code: 0 when every level was played through
//   }};
//
// The executable calls it for --autoplay N (and for a plain launch with no window), and says
// clearly that it is not available while nothing has registered one.

#include <functional>

namespace engine {
class Runtime;
}

namespace engine::scenario {

// Plays `levels` levels headless in the runtime, whose scenes are registered but not loaded.
using AutoplayHook = std::function<int(Runtime& runtime, int levels)>;

void set_autoplay_hook(AutoplayHook hook);
const AutoplayHook& autoplay_hook();  // empty while none is registered

struct AutoplayRegistration {
    explicit AutoplayRegistration(AutoplayHook hook) { set_autoplay_hook(std::move(hook)); }
};

}  // namespace engine::scenario
