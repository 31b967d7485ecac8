#pragma once
// Windowed play for the command line: open the window, start the first registered scene and
// play until the window closes or the game quits.

#include "present/Window.hpp"

namespace engine {
class Runtime;
}

namespace app {

// Returned when no window could be opened (no display, no OpenGL 3.3); the reason has been
// printed on one line, and the caller may fall back to headless play.
inline constexpr int kNoWindow = 3;

int play_in_window(engine::Runtime& runtime, const present::WindowConfig& config = {});

}  // namespace app
