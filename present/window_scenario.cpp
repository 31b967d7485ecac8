/*
 * Registers the script commands that save a picture and set the screen size, and runs scripts
 * whose frames are drawn in a window. The commands and the run share one file-level presenter
 * pointer, which the steps read when they execute, not when they are built. A null pointer means a
 * headless run: the picture command then fails, while the size command writes the size to the
 * engine directly.
 */
#include "present/window_scenario.hpp"

#include <string>

#include "engine/gui.hpp"
#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "present/presenter.hpp"
#include "present/window_loop.hpp"

namespace present {

namespace sc = engine::scenario;

namespace {
// The window a running scenario draws in (none in headless runs).
Presenter* g_presenter = nullptr;
}  // namespace

void add_window_commands(engine::Registrations& parts) {
    parts.add_command({"screenshot", "screenshot FILE", "write the window as a PNG picture (window runs only)", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           std::string file = a.text(0);
                           // The length is tested first because substr would throw on a name
                           // shorter than four characters. Asking for five also refuses a bare
                           // ".png".
                           if (file.size() < 5 || file.substr(file.size() - 4) != ".png")
                               a.malformed("screenshot FILE: FILE must end in .png");
                           return [file](sc::Context& ctx) {
                               if (!g_presenter)
                                   ctx.fail("screenshot needs the window: run the script without --headless");
                               std::string error;
                               if (!g_presenter->screenshot(file, error)) ctx.fail("screenshot: " + error);
                               ctx.notes() << "screenshot " << file << "\n";
                           };
                       }});
    parts.add_command({"screen", "screen W H",
                       "make the window W x H pixels (headless: the picture), 320 to 7680 by 240 to 4320; the interface "
                       "lays out for its shape (4:3 to 21:9, bars beyond); one frame",
                       2, 2, [](const sc::Args& a) -> sc::Step {
                           const int w = a.integer(0, "W"), h = a.integer(1, "H");
                           if (w < 320 || w > 7680 || h < 240 || h > 4320)
                               a.malformed("screen W H: W must be 320 to 7680 and H 240 to 4320");
                           return [w, h](sc::Context& ctx) {
                               if (g_presenter) {
                                   g_presenter->window().set_size(w, h);
                               } else {
                                   // With no window to resize, the input and the interface are
                                   // each given the size, since each holds its own.
                                   ctx.runtime().input().set_screen_size({float(w), float(h)});
                                   ctx.runtime().gui().screen_size = {float(w), float(h)};
                               }
                               ctx.run_frames(1);
                           };
                       }});
}

sc::Result run_scenario_in_window(Presenter& presenter, engine::Runtime& runtime, const sc::Program& program) {
    sc::Runner runner(runtime);
    // Each frame advances by the runner's fixed step, not by measured time, so a script sees the
    // same time steps on a slow or a fast machine.
    runner.set_frame_driver([&presenter](engine::Runtime& rt) {
        if (!step_window_frame(presenter, rt, sc::Runner::frame_seconds))
            throw sc::Failure("the window was closed before the script ended");
    });
    // Set before the run because the steps look it up as they execute. The presenter stays the
    // caller's and has to outlive the run.
    g_presenter = &presenter;
    sc::Result result = runner.run(program);
    g_presenter = nullptr;
    return result;
}

}  // namespace present
