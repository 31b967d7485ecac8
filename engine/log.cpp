/*
 * Sends each line to memory, then to stderr and the open file if wanted; error and warning only
 * add a prefix and go through write, so counting and trimming cover them too.
 */
#include "engine/log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

void Log::write(std::string_view line) {
    // At 8192 lines the oldest 4096 go and the new one makes 4097, so the costly shift of the
    // vector comes once per 4096 lines.
    if (lines_.size() >= 2 * kept_lines) lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(kept_lines));
    lines_.emplace_back(line);
    ++written_;
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    if (file_) {
        std::fprintf(file_, "%.*s\n", int(line.size()), line.data());
        std::fflush(file_);
    }
}

Log::~Log() { close_file(); }

bool Log::open_file(const std::filesystem::path& file, std::string& error) {
    close_file();
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) {
        error = "cannot write " + file.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void Log::close_file() {
    if (file_) std::fclose(file_);
    // Cleared so that a second close, or the destructor after one, does nothing.
    file_ = nullptr;
}

void Log::error(std::string_view line) { write(std::string("error: ").append(line)); }
void Log::warning(std::string_view line) { write(std::string("warning: ").append(line)); }

bool Log::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
