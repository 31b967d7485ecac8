#pragma once
// The analytics service: custom events with a name and a map of integer parameters, appended
// as JSON lines ({"t": seconds, "event": NAME, "params": {...}}) to analytics.jsonl in the data
// folder. custom_event() queues and flush() writes; the older entry point custom_event_legacy()
// needs no flush (its events are written by the next flush, by the services' poll within a
// second, or at shutdown). Without a data folder events are only kept in memory. A file that
// cannot be written is reported once and the events stay in memory (the newest 10,000 lines)
// until it can; a damaged line in the file (a crash in the middle of a write) is skipped when
// the file is read back. The file is created 0600 and never through a link; when it would grow
// past rotate_bytes it becomes analytics.1.jsonl (replacing the one before) and a new file
// begins, so the two never hold more than twice that.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, int> params;
};

class Analytics {
public:
    static Analytics& instance();

    enum class Result { ok, invalid_name, too_many_params };
    // Names: 1 to 256 characters; at most 32 parameters.
    Result custom_event(std::string_view name, const std::map<std::string, int>& params);
    Result custom_event_legacy(std::string_view name, const std::map<std::string, int>& params);
    // Writes every queued event to the file.
    void flush();

    // The newest events of this run, in order (for tests and "expect event"): at most
    // kept_events, so a long run holds a bounded tail.
    const std::deque<AnalyticsEvent>& recorded() const { return recorded_; }
    static constexpr std::size_t kept_events = 4096;
    static constexpr std::size_t kept_unwritten = 10000;
    static constexpr std::uintmax_t rotate_bytes = 1 << 20;
    std::size_t queued() const { return queue_.size(); }
    std::filesystem::path file() const;
    std::filesystem::path rotated_file() const;

    // Reads a JSON-lines file; damaged lines are skipped and counted.
    static std::vector<AnalyticsEvent> read_file(const std::filesystem::path& file, std::size_t* damaged = nullptr);

    void poll();
    void reset();

private:
    Result record(std::string_view name, const std::map<std::string, int>& params);
    std::deque<AnalyticsEvent> recorded_;
    std::deque<std::string> queue_;  // JSON lines not yet written
    double oldest_queued_ = -1;
    bool write_failed_reported_ = false;
};

inline Analytics& analytics() { return Analytics::instance(); }

}  // namespace sdk
