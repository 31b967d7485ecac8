#include <cstdio>

#include "app/window_loop.hpp"
#include "engine/runtime.hpp"

int main(int argc, char** argv) {
    if (argc == 1) {
        // No arguments: play in the window.
        engine::Runtime runtime;
        int rc = app::play_in_window(runtime);
        if (rc != app::kNoWindow) return rc;
        return 1;
    }
    std::puts("waveshooter");
    return 0;
}
