#include "app/window_loop.hpp"

#include <cstdio>

#include "engine/runtime.hpp"
#include "present/Presenter.hpp"
#include "present/WindowLoop.hpp"

namespace app {

int play_in_window(engine::Runtime& runtime, const present::WindowConfig& config) {
    std::string error;
    auto presenter = present::Presenter::open(runtime, config, error);
    if (!presenter) {
        std::fprintf(stderr, "waveshooter: %s\n", error.c_str());
        return kNoWindow;
    }
    const std::string& first = runtime.scenes().first();
    if (!first.empty()) runtime.scenes().load(first);
    present::run_window_loop(*presenter, runtime);
    runtime.shutdown();
    return 0;
}

}  // namespace app
