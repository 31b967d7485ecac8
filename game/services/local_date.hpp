#pragma once
// Today's date on the local clock. Tests and scenarios may pin it (value "services.today",
// written YYYY-MM-DD), so weekday and release rules can be checked on any day.

#include <string>

namespace game {

struct LocalDate {
    int year = 1970, month = 1, day = 1;
    int weekday = 4;  // 0 = Sunday ... 6 = Saturday
};

LocalDate local_today();
// Pins today's date; an empty text returns to the clock. False for a text that is no date.
bool pin_today(const std::string& yyyy_mm_dd);
// The pinned date as it was written; empty while the clock gives the date.
const std::string& pinned_today();

}  // namespace game
