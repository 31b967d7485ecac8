#pragma once
// Windowed play for the command line: open the window, start the first registered scene and
// play until the window closes or the game quits.

#include "engine/scenario/runner.hpp"
#include "present/window.hpp"

namespace engine {
class Runtime;
}

namespace app {

// Returned when no window could be opened (no display, no OpenGL 3.3); the reason has been
// printed on one line, and the caller may fall back to headless play.
inline constexpr int kNoWindow = 3;

int play_in_window(engine::Runtime& runtime, const present::WindowConfig& config = {});

// Follows a checked scenario in the window (with the "screenshot FILE" command). Returns the
// scenario's exit code with its message in `result`, or kNoWindow.
int run_script_in_window(engine::Runtime& runtime, const engine::scenario::Program& program,
                         engine::scenario::Result& result, const present::WindowConfig& config = {});

}  // namespace app
