// Preference reads from the in-memory copy, and the end-of-frame commit of changed keys to the
// file, against a plain hash map lookup and a frame without changes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kBatch = 1000;

// Keys shaped like the game's.
std::vector<std::string> key_names(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back((i % 2 ? "Level_Unlocked_" : "gun_purchased_") + std::to_string(i));
    return keys;
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (fs::temp_directory_path() / "ws-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

void BM_PrefsRead(benchmark::State& state) {
    RuntimeConfig cfg;
    cfg.log_echo = false;
    Runtime rt(cfg);
    Prefs& prefs = rt.prefs();
    const auto keys = key_names(64);
    std::unordered_map<std::string, int, Hash, std::equal_to<>> plain;
    for (int i = 0; i < 64; ++i) {
        prefs.set_int(keys[std::size_t(i)], i);
        plain[keys[std::size_t(i)]] = i;
    }
    rt.frame(1.0 / 60);
    std::vector<std::string_view> order;
    for (int i = 0; i < kBatch; ++i) order.push_back(keys[std::size_t(i * 7 % 64)]);

    bench::Paired p(state, kBatch);
    for (auto _ : state) {
        p.engine([&] {
            for (std::string_view k : order) benchmark::DoNotOptimize(prefs.get_int(k));
        });
        p.baseline([&] {
            for (std::string_view k : order) {
                auto it = plain.find(k);
                benchmark::DoNotOptimize(it == plain.end() ? 0 : it->second);
            }
        });
    }
    p.report("preference read", "<= 50 ns", p.ns() <= 50);
}
BENCHMARK(BM_PrefsRead);

// Read and write calls this process has made so far (from /proc/self/io; -1 when unreadable).
long long io_calls() {
    std::ifstream in("/proc/self/io");
    std::string name;
    long long value = 0, total = 0;
    bool seen = false;
    while (in >> name >> value)
        if (name == "syscr:" || name == "syscw:") {
            total += value;
            seen = true;
        }
    return seen ? total : -1;
}

// One frame that changed 50 keys (commit at its end) against one that changed none.
void BM_PrefsCommit50(benchmark::State& state) {
    ScratchDir dir;
    if (dir.path().empty()) return state.SkipWithError("no scratch folder");
    RuntimeConfig cfg;
    cfg.log_echo = false;
    cfg.data_dir = dir.path();
    Runtime rt(cfg);
    Prefs& prefs = rt.prefs();
    const auto keys = key_names(50);
    int value = 0;
    bool quiet_wrote = false;

    bench::Paired p(state, 1);
    for (auto _ : state) {
        p.engine([&] {
            ++value;
            for (const std::string& k : keys) prefs.set_int(k, value);
            rt.frame(1.0 / 60);
        });
        const auto commits = prefs.commit_count();
        p.baseline([&] { rt.frame(1.0 / 60); });
        quiet_wrote = quiet_wrote || prefs.commit_count() != commits;
    }
    if (quiet_wrote) return state.SkipWithError("a frame without changes wrote to the store");
    // A quiet frame makes no read or write call at all; reading the counters costs one read
    // each, measured first with nothing between.
    const long long a = io_calls(), b = io_calls();
    for (int i = 0; i < 100; ++i) rt.frame(1.0 / 60);
    const long long c = io_calls();
    if (a < 0) return state.SkipWithError("no /proc/self/io to count read and write calls");
    state.counters["quiet_io_calls"] = double((c - b) - (b - a));
    if (c - b != b - a) return state.SkipWithError("100 frames without changes made read or write calls");
    if (prefs.get_int(keys[0]) != value || prefs.has_pending_changes())
        return state.SkipWithError("the changes were not committed");
    // The direct figure is a frame without changes: no transaction, checked above.
    p.report("frame committing 50 changed keys", "<= 1 ms; a quiet frame writes nothing", p.ns() <= 1e6);
    state.counters["commit_us"] = (p.ns() - p.base_ns()) / 1000;
}
BENCHMARK(BM_PrefsCommit50)->Unit(benchmark::kMicrosecond);

}  // namespace
