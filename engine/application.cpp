/*
 * Names the platform and hands web links to the desktop's opener. open_url() records each link
 * first, then goes on only if opening is enabled, clears out finished launchers, checks the link
 * and starts xdg-open without waiting for it; the process id is kept for a later call to reap.
 */
#include "engine/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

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

bool Application::is_web_link(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // A space or control character anywhere refuses the link; the unsigned cast keeps bytes of
    // 0x80 and up from comparing as negative.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void Application::open_url(std::string_view url) {
    opened_urls_.emplace_back(url);
    if (Runtime::exists()) log().write("open link: " + std::string(url));
    if (!open_links_) return;
    // Launchers that have finished are reaped here, so none stays a zombie of the game.
    std::erase_if(openers_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (!is_web_link(url)) {
        if (Runtime::exists()) log().warning("not opened in the browser (not a web link): " + std::string(url));
        return;
    }
    // The browser is started directly with the link as its one argument; no shell sees it.
    std::string link(url);
    // argv takes pointers to writable characters, so the program name and the link sit in local
    // buffers.
    char prog[] = "xdg-open";
    char* argv[] = {prog, link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) == 0)
        openers_.push_back(pid);
    else if (Runtime::exists())
        log().warning("could not start xdg-open for " + link);
}

}  // namespace engine
