#include "engine/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/runtime.hpp"

extern char** environ;

namespace engine {

const char* Application::platform_name() const {
    switch (platform_) {
        case Platform::linux_player: return "LinuxPlayer";
        case Platform::windows_player: return "WindowsPlayer";
        case Platform::osx_player: return "OSXPlayer";
        case Platform::android: return "Android";
        case Platform::iphone: return "IPhonePlayer";
        case Platform::editor: return "LinuxEditor";
    }
    return "Unknown";
}

void Application::open_url(std::string_view url) {
    opened_urls_.emplace_back(url);
    if (Runtime::exists()) log().write("open link: " + std::string(url));
    if (!open_links_) return;
    // The browser is started directly with the link as its one argument; no shell sees it.
    std::string link(url);
    char prog[] = "xdg-open";
    char* argv[] = {prog, link.data(), nullptr};
    // Reap the opener on its own so it never becomes a zombie of the game.
    std::signal(SIGCHLD, SIG_IGN);
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0 && Runtime::exists())
        log().warning("could not start xdg-open for " + link);
}

}  // namespace engine
