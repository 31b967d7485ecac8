/*
 * Checks what a launch gets from outside: the folders for the saved game, the log and the content,
 * and the numbers typed for the seed and the autoplay bot. The checks share one pattern: false
 * comes with a one-line reason in `error`, and the output argument counts only after true, since
 * it may already hold a refused value. The saved-game and log folders are created when missing;
 * the content folder is only inspected.
 */
#include "app/launch.hpp"

#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/content_dir.hpp"

#include "engine/data_folder.hpp"

namespace app {

namespace {
// An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}
}  // namespace

// A null `option` means the flag was not given, while an empty string is an error. With
// XDG_DATA_HOME=data (relative) and HOME=/home/u the result is /home/u/.local/share/waveshooter.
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
    } else if (std::string why = engine::create_private_folder(dir); !why.empty()) {
        error = "data folder " + dir.string() + " cannot be created (" + why + ")";
        return false;
    }
    // X_OK on a folder is the permission to reach files inside it; read and write alone would not
    // do.
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        error = "data folder " + dir.string() + " cannot be read and written";
        return false;
    }
    return true;
}

bool prepare_log_file(std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (const char* xdg = env("XDG_STATE_HOME"); xdg && fs::path(xdg).is_absolute()) dir = fs::path(xdg) / "waveshooter";
    else if (const char* home = env("HOME")) dir = fs::path(home) / ".local" / "state" / "waveshooter";
    else {
        error = "no state folder: neither XDG_STATE_HOME nor HOME is set";
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (std::string why = engine::create_private_folder(dir); !why.empty()) {
            error = "state folder " + dir.string() + " cannot be created (" + why + ")";
            return false;
        }
    }
    // Read permission is not asked for: creating and renaming files needs only write and search
    // permission on the folder.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "state folder " + dir.string() + " cannot be written";
        return false;
    }
    auto numbered = [&dir](int n) { return dir / (n == 0 ? std::string("waveshooter.log") : "waveshooter." + std::to_string(n) + ".log"); };
    // Works from the oldest down, since a rename replaces its target: with kept_logs at 5, .4 is
    // removed, .3 becomes .4, and finally waveshooter.log becomes .1. Errors go to `ec`, which is
    // not read, so a failed move does not stop the launch.
    fs::remove(numbered(kept_logs - 1), ec);
    for (int n = kept_logs - 2; n >= 0; --n)
        if (fs::exists(numbered(n), ec)) fs::rename(numbered(n), numbered(n + 1), ec);
    file = numbered(0);
    return true;
}

// The array is static, so the span outlives the call. Keep its size in step with the list: a spare
// slot would be an empty name, which locate_content would report as missing.
std::span<const std::string_view> game_content_entries() {
    // The tables and texts every start reads, and what the build generates; a folder that has
    // them all is the game's content, not some other folder given by mistake.
    static constexpr std::array<std::string_view, 16> entries{
        "settings.json", "levels.json",     "environments.json",  "soldiers.json",        "menu.json",
        "guns.json",     "links.json",      "accounts.json",      "voice_cues.json",      "terms.json",
        "store_catalogue.json", "promo_games.txt", "promo_inst.txt", "lang/lang_0.xml",
        "generated/pictures/",  "generated/audio/"};
    return entries;
}

bool locate_content(const std::string* option, std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    const std::string hint = option ? "" : "; give --content-dir DIR";
    std::string where;
    if (option) {
        if (option->empty()) {
            error = "--content-dir is empty; give the folder of the game's content";
            return false;
        }
        dir = *option;
        where = "content folder " + dir.string();
    } else {
        dir = engine::content_dir_beside_executable();
        if (dir.empty()) {
            error = "the game's content cannot be found: the executable's own path is unknown" + hint;
            return false;
        }
        where = "content folder " + dir.string() + " (beside the executable)";
    }
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (!fs::exists(status)) {
        error = where + " does not exist" + hint;
        return false;
    }
    if (!fs::is_directory(status)) {
        error = where + " is not a folder" + hint;
        return false;
    }
    if (::access(dir.c_str(), R_OK | X_OK) != 0) {
        error = where + " cannot be read" + hint;
        return false;
    }
    std::vector<std::string_view> missing;
    for (std::string_view entry : game_content_entries()) {
        const bool folder = entry.ends_with('/');
        // The trailing '/' selects the test and is cut off before the lookup; an entry of the
        // wrong kind counts as missing.
        const auto s = fs::status(dir / (folder ? entry.substr(0, entry.size() - 1) : entry), ec);
        if (folder ? !fs::is_directory(s) : !fs::is_regular_file(s)) missing.push_back(entry);
    }
    if (!missing.empty()) {
        // With six entries missing, the message names four and ends in "and 2 more".
        constexpr std::size_t named = 4;
        error = where + " lacks the game's data: no ";
        for (std::size_t i = 0; i < missing.size() && i < named; ++i) {
            if (i) error += ", ";
            error += missing[i];
        }
        if (missing.size() > named) error += " and " + std::to_string(missing.size() - named) + " more";
        error += hint;
        return false;
    }
    return true;
}

// from_chars stops at the first character it cannot use, so 12x yields 12 and is refused because
// r.ptr is short of the end. Signs, leading spaces and values above the range are refused too.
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

// A minus sign is read here, so -3 parses and the range test refuses it. As 0 is refused too, main
// can let 0 stand for no autoplay.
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
