/*
 * Opens a presenter on an existing runtime and either lets a person play until the loop ends or
 * follows a compiled scenario. If it cannot open, both functions print the reason and return
 * kNoWindow before loading or running anything, so the caller can go on headless with the same
 * runtime.
 */
#include "app/window_loop.hpp"

#include <cstdio>

#include "engine/runtime.hpp"
#include "present/presenter.hpp"
#include "present/window_loop.hpp"
#include "present/window_scenario.hpp"

namespace app {

int play_in_window(engine::Runtime& runtime, const present::WindowConfig& config) {
    std::string error;
    auto presenter = present::Presenter::open(runtime, config, error);
    if (!presenter) {
        std::fprintf(stderr, "waveshooter: %s\n", error.c_str());
        return kNoWindow;
    }
    // A person is playing: links open in the browser (scripted runs only record them).
    runtime.app().set_open_links(true);
    const std::string& first = runtime.scenes().first();
    // With no first scene the loop still runs, just without loading one.
    if (!first.empty()) runtime.scenes().load(first);
    present::run_window_loop(*presenter, runtime);
    // Runs while the presenter still exists, as that is destroyed only on return.
    runtime.shutdown();
    return 0;
}

int run_script_in_window(engine::Runtime& runtime, const engine::scenario::Program& program,
                         engine::scenario::Result& result, const present::WindowConfig& config) {
    std::string error;
    auto presenter = present::Presenter::open(runtime, config, error);
    if (!presenter) {
        std::fprintf(stderr, "waveshooter: %s\n", error.c_str());
        return kNoWindow;
    }
    result = present::run_scenario_in_window(*presenter, runtime, program);
    return result.exit_code;
}

}  // namespace app
