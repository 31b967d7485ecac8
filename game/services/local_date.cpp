/*
 * Gives the date from the local clock unless one is pinned. The pinned date and its text are set
 * and cleared together, so they always agree.
 */
#include "game/services/local_date.hpp"

#include <ctime>
#include <optional>

#include "engine/statics.hpp"

namespace game {

namespace {
std::optional<LocalDate> pinned;
std::string pinned_text;
const engine::StaticReset reset_local_date{[] {
    pinned.reset();
    pinned_text.clear();
}};

// Day of the week by Sakamoto's method (0 = Sunday).
int weekday_of(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}
}  // namespace

const std::string& pinned_today() { return pinned_text; }

// The pin changes only after every check has passed, so a rejected text leaves an earlier pin in
// place.
bool pin_today(const std::string& text) {
    if (text.empty()) {
        pinned.reset();
        pinned_text.clear();
        return true;
    }
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c catches anything after the day: a fourth conversion makes the result 4, and
    // the text is rejected.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
    pinned = LocalDate{y, m, d, weekday_of(y, m, d)};
    pinned_text = text;
    return true;
}

LocalDate local_today() {
    if (pinned) return *pinned;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

}  // namespace game
