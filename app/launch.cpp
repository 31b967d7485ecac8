#include "app/launch.hpp"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>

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

}  // namespace app
