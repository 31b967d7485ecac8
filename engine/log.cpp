#include "engine/log.hpp"

#include <cstdio>

namespace engine {

void Log::write(std::string_view line) {
    if (lines_.size() >= 2 * kept_lines) lines_.erase(lines_.begin(), lines_.begin() + std::ptrdiff_t(kept_lines));
    lines_.emplace_back(line);
    ++written_;
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void Log::error(std::string_view line) { write(std::string("error: ").append(line)); }
void Log::warning(std::string_view line) { write(std::string("warning: ").append(line)); }

bool Log::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
