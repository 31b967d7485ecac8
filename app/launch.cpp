#include "app/launch.hpp"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "engine/runtime.hpp"

namespace app {

namespace {
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}
}  // namespace

bool prepare_data_dir(const std::string* option, std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    if (option) {
        if (option->empty()) {
            error = "--data-dir is empty; give a folder";
            return false;
        }
        dir = *option;
    } else if (const char* xdg = env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / "waveshooter";
    } else if (const char* home = env("HOME")) {
        dir = fs::path(home) / ".local" / "share" / "waveshooter";
    } else {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR";
        return false;
    }
    std::error_code ec;
    auto status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            error = "data folder " + dir.string() + " exists but is not a folder";
            return false;
        }
    } else if (!fs::create_directories(dir, ec) && ec) {
        error = "data folder " + dir.string() + " cannot be created (" + ec.message() + ")";
        return false;
    }
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = "data folder " + dir.string() + " cannot be read and written";
        return false;
    }
    return true;
}

bool parse_seed(std::string_view text, std::uint64_t& seed, std::string& error) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, seed);
    if (text.empty() || r.ec != std::errc() || r.ptr != e) {
        error = "--seed must be a whole number from 0 to 18446744073709551615, not '" + std::string(text) + "'";
        return false;
    }
    return true;
}

bool parse_levels(std::string_view text, int& levels, std::string& error) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, levels);
    if (text.empty() || r.ec != std::errc() || r.ptr != e || levels < 1 || levels > 10000) {
        error = "--autoplay must be a whole number of levels from 1 to 10000, not '" + std::string(text) + "'";
        return false;
    }
    return true;
}

std::uint64_t clock_seed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

int run_preview(engine::Runtime& rt, double seconds, std::ostream& out) {
    auto& scenes = rt.scenes();
    if (scenes.first().empty()) {
        out << "no scene is registered in this build; nothing to play\n";
        return 0;
    }
    char header[64];
    std::snprintf(header, sizeof header, "%g s", seconds);
    out << "playing the start-up scene " << scenes.first() << " headless for " << header << "\n";
    // Log lines are printed here, with their times, instead of echoed as they come.
    bool echo = rt.log().echo();
    rt.log().set_echo(false);
    std::size_t lines_seen = rt.log().lines().size(), urls_seen = 0;
    std::string scene_seen;
    char stamp[32];
    auto report = [&] {
        std::snprintf(stamp, sizeof stamp, "[%7.2f s] ", rt.time().real_time());
        if (scenes.active_name() != scene_seen) {
            scene_seen = scenes.active_name();
            out << stamp << "scene " << scene_seen << "\n";
        }
        const auto& lines = rt.log().lines();
        for (; lines_seen < lines.size(); ++lines_seen) out << stamp << lines[lines_seen] << "\n";
        const auto& urls = rt.app().opened_urls();
        for (; urls_seen < urls.size(); ++urls_seen) out << stamp << "link opened: " << urls[urls_seen] << "\n";
    };
    scenes.load(scenes.first());
    const auto frames = static_cast<long long>(seconds * 60 + 0.5);
    long long run = 0;
    int code = 0;
    try {
        for (; run < frames && !rt.app().quit_requested(); ++run) {
            rt.frame(1.0 / 60);
            report();
        }
    } catch (const std::exception& e) {
        report();
        out << "the game stopped with an exception: " << e.what() << "\n";
        code = 1;
    }
    if (rt.app().quit_requested()) out << "the game asked to quit\n";
    std::snprintf(stamp, sizeof stamp, "%.2f", double(run) / 60);
    out << "played " << run << " frames (" << stamp << " s) headless\n";
    out.flush();
    rt.log().set_echo(echo);
    return code;
}

}  // namespace app
