#include "present/window_scenario.hpp"

#include <string>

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
}

sc::Result run_scenario_in_window(Presenter& presenter, engine::Runtime& runtime, const sc::Program& program) {
    sc::Runner runner(runtime);
    runner.set_frame_driver([&presenter](engine::Runtime& rt) {
        if (!step_window_frame(presenter, rt, sc::Runner::frame_seconds))
            throw sc::Failure("the window was closed before the script ended");
    });
    g_presenter = &presenter;
    sc::Result result = runner.run(program);
    g_presenter = nullptr;
    return result;
}

}  // namespace present
