/*
 * Derives the content folder from the path of the running executable, not from the working
 * directory.
 */
#include "engine/content_dir.hpp"

#ifndef WS_CONTENT_FROM_BIN
#error "the build defines WS_CONTENT_FROM_BIN, the content folder relative to the executable's"
#endif

namespace engine {

std::filesystem::path executable_path() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : path;
}

std::filesystem::path content_dir_beside_executable() {
    const auto exe = executable_path();
    if (exe.empty()) return {};
    // Normalising is purely textual: "/opt/x/bin" with "../share/waveshooter" gives
    // "/opt/x/share/waveshooter".
    return (exe.parent_path() / WS_CONTENT_FROM_BIN).lexically_normal();
}

}  // namespace engine
