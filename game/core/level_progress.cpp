/*
 * Turns stored progress keys into clamped level numbers and raises them as levels are won or
 * unlocked. Readings go through read(), which copes with wrong types and ranges, and writes go
 * through raise_to(), which won't replace a number with a lower one. A map's own key is raised
 * first and the overall counter after it. The last win is held in memory only.
 */
#include "game/core/level_progress.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/PrefKeys.hpp"

namespace game::level_progress {

namespace {

Win last_win_level_progress;
const engine::StaticReset reset_level_progress{[] { last_win_level_progress = Win{}; }};

bool valid_map(int m) { return m >= 0 && m < maps; }

// The stored value as a whole number, if it is one (an int, a whole float, or text holding a
// whole number).
std::optional<long long> stored_number(const engine::Prefs& prefs, const std::string& key) {
    switch (prefs.type_of(key)) {
        case engine::Prefs::Type::integer: return prefs.get_int(key);
        case engine::Prefs::Type::real: {
            const float f = prefs.get_float(key);
            // The bound keeps the cast within range. 2.0 reads as 2, while 2.5, infinity and NaN
            // count as no number.
            if (std::isfinite(f) && f == std::floor(f) && std::fabs(f) < 1e9f) return static_cast<long long>(f);
            return std::nullopt;
        }
        case engine::Prefs::Type::string: {
            const std::string s = prefs.get_string(key);
            long long n = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            // The parse must reach the last character: "7" gives 7, but "7a", " 7" and an empty
            // text are refused.
            if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
            return n;
        }
        case engine::Prefs::Type::none: break;
    }
    return std::nullopt;
}

// Writes `value` unless the key already holds a number at least as high: progress only rises.
void raise_to(const std::string& key, int value) {
    auto& prefs = engine::prefs();
    const bool is_int = prefs.type_of(key) == engine::Prefs::Type::integer;
    if (is_int && prefs.get_int(key) >= value) return;
    // Numbers of another type count too: the text "9" stands against a raise to 5, while text that
    // is no number is overwritten.
    if (!is_int)
        if (auto n = stored_number(prefs, key); n && *n >= value) return;
    prefs.set_int(key, value);
}

// The cap is 1 + 4 * 15 = 61, so a full counter stays as it is.
void raise_overall() { raise_to(std::string(keys::levels_unlocked), std::min(overall() + 1, all_open)); }

}  // namespace

Reading read(const std::string& key, int highest) {
    const auto& prefs = engine::prefs();
    Reading r;
    if (!prefs.has(key)) return r;
    const bool is_int = prefs.type_of(key) == engine::Prefs::Type::integer;
    const std::optional<long long> n = stored_number(prefs, key);
    if (!n) {
        r.problem = "\"" + key + "\" holds no number; read as 1";
        return r;
    }
    // Clamped before the cast, so a huge number in text can't overflow the int. With highest 16,
    // 40 reads as 16 and -3 as 1.
    r.value = static_cast<int>(std::clamp<long long>(*n, 1, highest));
    if (r.value != *n)
        r.problem = "\"" + key + "\" holds " + std::to_string(*n) + ", out of 1.." + std::to_string(highest) +
                    "; read as " + std::to_string(r.value);
    else if (!is_int)
        r.problem = "\"" + key + "\" holds " + std::to_string(*n) + " not stored as a whole number; read as " +
                    std::to_string(r.value);
    return r;
}

namespace {
int logged_read(const std::string& key, int highest) {
    Reading r = read(key, highest);
    if (!r.problem.empty()) engine::log().warning("progress: " + r.problem);
    return r.value;
}
}  // namespace

int map_level(int m) {
    if (!valid_map(m)) return 1;
    return logged_read(keys::levels_unlocked_map(m), levels_per_map + 1);
}

int overall() { return logged_read(std::string(keys::levels_unlocked), all_open); }

bool map_finished(int m) { return valid_map(m) && map_level(m) > levels_per_map; }

bool map_open(int m) {
    if (!valid_map(m)) return false;
    return m == 0 || map_finished(m - 1) || map_level(m) > 1;
}

bool is_new_level(int m, int level) { return valid_map(m) && level >= map_level(m); }

const Win& last_win() { return last_win_level_progress; }

bool level_won(int m, int level) {
    // Recorded ahead of the checks, so last_win() also reports replays and invalid maps, with
    // new_level false.
    last_win_level_progress = Win{m, level, false};
    if (!valid_map(m)) return false;
    const int d = map_level(m);
    if (level < d) return false;
    // A finished map reads 16: a win of level 16 or beyond still counts as new but has nothing
    // left to raise.
    if (d <= levels_per_map) {
        // One step at a time: a win of level 9 while 5 is the newest opens 6, not 10.
        raise_to(keys::levels_unlocked_map(m), d + 1);
        raise_overall();
    }
    last_win_level_progress.new_level = true;
    return true;
}

bool unlock_next_level(int m) {
    if (!valid_map(m) || map_finished(m)) return false;
    raise_to(keys::levels_unlocked_map(m), map_level(m) + 1);
    raise_overall();
    return true;
}

}  // namespace game::level_progress
