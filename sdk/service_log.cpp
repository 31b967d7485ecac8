/*
 * Asks for a runtime at every call before touching the engine's log, so services may send messages
 * before one exists.
 */
#include "sdk/service_log.hpp"

#include <cstdio>

#include "engine/runtime.hpp"

namespace sdk {

void service_note(const std::string& line) {
    if (engine::Runtime::exists()) engine::log().write(line);
}

void service_warning(const std::string& line) {
    if (engine::Runtime::exists())
        engine::log().warning(line);
    else
        std::fprintf(stderr, "warning: %s\n", line.c_str());
}

}  // namespace sdk
