#pragma once
// A short headless run of the start-up scene that tells what happened, for a launch with no
// window: scene changes and log lines (opened links among them), each with its time. It ends early when
// the game asks to quit.

#include <iosfwd>

namespace engine {
class Runtime;
}

namespace engine::scenario {

// Runs `seconds` of 1/60 s frames; returns the exit code (1 when game code threw).
int run_preview(Runtime& runtime, double seconds, std::ostream& out);

}  // namespace engine::scenario
