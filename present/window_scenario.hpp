#pragma once
// Scenarios in the window: the same script language as headless runs, each 1/60 s frame also
// handling the window's events and drawing (as fast as the machine draws, so a scripted run
// takes no longer than it must), plus the window's own command:
//
//   screenshot FILE    write the window as a PNG (FILE ends in .png); fails without a window

#include "engine/scenario/runner.hpp"

namespace engine {
class Registrations;
}

namespace present {

class Presenter;

// Adds the window's commands (screenshot) to a program's parts.
void add_window_commands(engine::Registrations& parts);

// Runs a checked script in the window of `presenter`. Closing the window fails the step that
// was running.
engine::scenario::Result run_scenario_in_window(Presenter& presenter, engine::Runtime& runtime,
                                                const engine::scenario::Program& program);

}  // namespace present
