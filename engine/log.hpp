#pragma once
// The debug log: lines kept in memory (for tests and scripts) and echoed to stderr.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    void write(std::string_view line);
    void error(std::string_view line);    // written with an "error: " prefix
    void warning(std::string_view line);  // written with a "warning: " prefix
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }
    void set_echo(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }

private:
    std::vector<std::string> lines_;
    bool echo_ = true;
};

}  // namespace engine
