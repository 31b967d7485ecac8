#pragma once
// The debug log: lines kept in memory (for tests and scripts), echoed to stderr when asked, and
// written to a log file when one is open (each line as it comes, so a crash loses none). Memory
// holds a bounded tail, the newest kept_lines lines at least and twice that at most (the older
// half goes in one step); written() counts every line since the start.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    static constexpr std::size_t kept_lines = 4096;

    void write(std::string_view line);
    void error(std::string_view line);    // written with an "error: " prefix
    void warning(std::string_view line);  // written with a "warning: " prefix
    // The newest lines, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines written so far, those no longer kept included; line n (from 0) is lines()[n -
    // (written() - lines().size())] while it is kept.
    std::uint64_t written() const { return written_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }
    void set_echo(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }
    // Writes every line from now on to `file` as well (created, or emptied); false with the
    // reason when it cannot be opened.
    bool open_file(const std::filesystem::path& file, std::string& error);
    void close_file();
    bool has_file() const { return file_ != nullptr; }

    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

private:
    std::vector<std::string> lines_;
    std::uint64_t written_ = 0;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
