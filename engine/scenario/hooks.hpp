#pragma once
// The autoplay bot lives in the game; the program registers it with its other parts
// (engine::Registrations::set_autoplay). The executable calls it for --autoplay N (and for a
// plain launch with no window), and says clearly that it is not available when none is
// registered.

#include <functional>

namespace engine {
class Runtime;
}

namespace engine::scenario {

// Plays `levels` levels headless in the runtime, whose scenes are registered but not loaded;
// returns the exit code: 0 when every level was played through.
using AutoplayHook = std::function<int(Runtime& runtime, int levels)>;

}  // namespace engine::scenario
