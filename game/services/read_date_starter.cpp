/*
 * Decides once per run whether dev_release is on, from a stored flag or else from the calendar
 * date and the country. Waking reads the flag first: a non-zero value turns dev_release on and
 * skips the date test. Otherwise today's date goes into the fields that compare_to_release()
 * reads, and a passing test stores the flag for later runs.
 */
#include "game/services/read_date_starter.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/services/local_date.hpp"

namespace game {

bool read_date_starter::dev_release = false;

namespace {
const engine::StaticReset reset_read_date_starter{[] { read_date_starter::dev_release = false; }};
}  // namespace

void read_date_starter::awake() {
    auto& prefs = engine::prefs();
    if (!prefs.has(keys::dev_rel)) prefs.set_int(keys::dev_rel, 0);
    if (prefs.get_int(keys::dev_rel) != 0) {
        dev_release = true;
        return;
    }
    LocalDate today = local_today();
    date = today.day;
    month = today.month;
    year = today.year;
    compare_to_release();
}

void read_date_starter::compare_to_release() {
    // The first differing part decides. With the default 1/1/2020, 31/12/2019 is before; 1/1/2020
    // itself is not.
    bool before = year != expected_year ? year < expected_year
                  : month != expected_month ? month < expected_month
                                            : date < expected_date;
    if (before) {
        dev_release = false;
        return;
    }
    if (engine::prefs().get_string(keys::which_country) == "Pakistan" || preloadingscene::ignore_country) {
        dev_release = true;
        engine::prefs().set_int(keys::dev_rel, 1);
    }
}

const engine::OpTable& read_date_starter::operations() const {
    static const engine::OpTable table{
        {"compare_to_release", &read_date_starter::compare_to_release},
    };
    return table;
}

}  // namespace game
