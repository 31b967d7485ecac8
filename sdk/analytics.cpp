/*
 * Turns each accepted event into an entry in a bounded in-memory tail and a JSON line in a write
 * queue. poll() flushes that queue once its oldest line has waited a second, and flush() appends
 * the lines in one batch, after rotating a file that would grow too large. A failed write leaves
 * the queue alone, so later polls try again. read_file() stands apart from this state and only
 * parses lines back.
 */
#include "sdk/analytics.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>

#include "engine/data_folder.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "sdk/services.hpp"

namespace sdk {

namespace {
using json = nlohmann::json;
const engine::StaticReset reset_analytics{[] { Analytics::instance().reset(); }};
constexpr std::size_t max_line_bytes = 64 * 1024;
}  // namespace

Analytics& Analytics::instance() {
    static Analytics a;
    return a;
}

void Analytics::reset() {
    recorded_.clear();
    queue_.clear();
    oldest_queued_ = -1;
    write_failed_reported_ = false;
}

std::filesystem::path Analytics::file() const {
    if (!engine::Runtime::exists()) return {};
    const auto& dir = engine::runtime().config().data_dir;
    return dir.empty() ? std::filesystem::path{} : dir / "analytics.jsonl";
}

std::filesystem::path Analytics::rotated_file() const {
    auto f = file();
    return f.empty() ? f : f.parent_path() / "analytics.1.jsonl";
}

Analytics::Result Analytics::record(std::string_view name, const std::map<std::string, int>& params) {
    if (name.empty() || name.size() > 256) return Result::invalid_name;
    if (params.size() > 32) return Result::too_many_params;
    recorded_.push_back({std::string(name), params});
    if (recorded_.size() > kept_events) recorded_.pop_front();
    json line{{"t", engine::Runtime::exists() ? engine::time().real_time() : 0.0}, {"event", name}, {"params", params}};
    // Invalid UTF-8 in a name or key is replaced rather than thrown on, and the lack of
    // indentation keeps the event on one line, as the file format needs.
    queue_.push_back(line.dump(-1, ' ', false, json::error_handler_t::replace));
    if (queue_.size() > kept_unwritten) queue_.pop_front();  // only while the file cannot be written
    // Set only when the queue starts to fill, so a steady stream of events cannot keep pushing the
    // write back.
    if (oldest_queued_ < 0) oldest_queued_ = service_clock();
    ensure_pump();
    return Result::ok;
}

Analytics::Result Analytics::custom_event(std::string_view name, const std::map<std::string, int>& params) {
    return record(name, params);
}

Analytics::Result Analytics::custom_event_legacy(std::string_view name, const std::map<std::string, int>& params) {
    return record(name, params);
}

void Analytics::flush() {
    if (queue_.empty()) return;
    auto path = file();
    if (path.empty()) {
        queue_.clear();  // memory only: recorded_ keeps them
        oldest_queued_ = -1;
        return;
    }
    std::string batch;
    for (auto& l : queue_) (batch += l) += '\n';
    std::error_code ec;
    // A missing file sets ec, which skips both the rotation and the check of the last byte.
    const auto size = std::filesystem::file_size(path, ec);
    // With the limit of 1,048,576 bytes, a file of 1,048,000 and a batch of 1,000 add up to
    // 1,049,000, so the file is renamed first and the batch begins a new one.
    if (!ec && size > 0 && size + batch.size() > rotate_bytes) {
        std::error_code ignore;
        std::filesystem::rename(path, rotated_file(), ignore);
    } else if (!ec && size > 0) {
        // A line cut short by a crash is ended first, so the next event starts a line of its own.
        if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
            if (std::fseek(in, -1, SEEK_END) == 0 && std::fgetc(in) != '\n') batch.insert(batch.begin(), '\n');
            std::fclose(in);
        }
    }
    if (std::string why = engine::append_to_file(path, batch); !why.empty()) {
        if (!write_failed_reported_ && engine::Runtime::exists())
            engine::log().warning("analytics: cannot write " + path.string() + " (" + why + "); events are kept in memory");
        // Stays set until a write succeeds, so a run of failures gives one warning and the
        // recovery one message.
        write_failed_reported_ = true;
        return;
    }
    if (write_failed_reported_ && engine::Runtime::exists())
        engine::log().write("analytics: " + path.string() + " can be written again; " + std::to_string(queue_.size()) +
                            " events written");
    write_failed_reported_ = false;
    queue_.clear();
    oldest_queued_ = -1;
}

void Analytics::poll() {
    if (!queue_.empty() && service_clock() - oldest_queued_ >= 1.0) flush();
}

std::vector<AnalyticsEvent> Analytics::read_file(const std::filesystem::path& file, std::size_t* damaged) {
    std::vector<AnalyticsEvent> out;
    std::size_t bad = 0;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line.size() > max_line_bytes) {
            ++bad;
            continue;
        }
        // Parsed without exceptions: a bad line comes back as discarded and is counted, not
        // thrown.
        auto j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string()) {
            ++bad;
            continue;
        }
        AnalyticsEvent e{j["event"].get<std::string>(), {}};
        // Parameters that are not integers in the range of int are left out; the event itself is
        // kept.
        if (j.contains("params") && j["params"].is_object())
            for (auto& [k, v] : j["params"].items())
                if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
                    e.params[k] = v.get<int>();
        out.push_back(std::move(e));
    }
    if (damaged) *damaged = bad;
    return out;
}

}  // namespace sdk
