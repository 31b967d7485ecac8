#pragma once
// Pieces of the executable's start-up that are checks of outside input (the command line and
// the environment).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The folder of the saved game: `option` when given, else $XDG_DATA_HOME/waveshooter (an
// absolute XDG_DATA_HOME only), else $HOME/.local/share/waveshooter. It is created when
// missing and must be a folder that can be read and written. False with a one-line reason.
bool prepare_data_dir(const std::string* option, std::filesystem::path& dir, std::string& error);

// The folder of the game's content: `option` (--content-dir) when given, else the one beside
// the executable (engine/content_dir.hpp). It must be a readable folder holding the game's
// data (game_content_entries). Nothing is created or written. False with a one-line reason
// that names what is missing.
bool locate_content(const std::string* option, std::filesystem::path& dir, std::string& error);
// What a content folder must hold: files, and folders where the name ends in '/'.
std::span<const std::string_view> game_content_entries();

// The log file of a normal launch: waveshooter.log in the state folder, $XDG_STATE_HOME/waveshooter
// (an absolute XDG_STATE_HOME only) or $HOME/.local/state/waveshooter, created when missing. The
// logs of earlier runs move up one (waveshooter.1.log is the run before, ...); the oldest of
// `kept_logs` goes. False with a one-line reason when there is no such folder to write in.
inline constexpr int kept_logs = 5;
bool prepare_log_file(std::filesystem::path& file, std::string& error);

// A seed is a whole number from 0 to 2^64 - 1.
bool parse_seed(std::string_view text, std::uint64_t& seed, std::string& error);
std::uint64_t clock_seed();
// Levels for the autoplay bot: a whole number from 1 to 10000.
bool parse_levels(std::string_view text, int& levels, std::string& error);

}  // namespace app
