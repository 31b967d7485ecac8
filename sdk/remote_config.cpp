/*
 * Keeps one map of integer settings and refills it through a small state machine. fetch_configs
 * only records where to read from, as a pending file or a web request, and sets fetching_; poll
 * does the reading, parsing and caching. A fetch that ends in poll goes through complete, which
 * clears fetching_ before it raises the event, while deliver sets the values directly and ends a
 * fetch under way. Values are in place before listeners hear of them.
 */
#include "sdk/remote_config.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/data_folder.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"

namespace sdk {

namespace {
using json = nlohmann::json;
const engine::StaticReset reset_remote_config{[] { RemoteConfig::instance().reset(); }};
// The message in read_small_file spells this limit out as 64 KiB, so the two change together.
constexpr std::uintmax_t max_config_bytes = 64 * 1024;

// An empty path means there is nowhere to cache; callers test for it before reading or writing.
std::filesystem::path cache_file() {
    if (!engine::Runtime::exists()) return {};
    const auto& dir = engine::runtime().config().data_dir;
    return dir.empty() ? std::filesystem::path{} : dir / "remote_config.json";
}

// The size is checked before any content is read, so an oversized file is never loaded into
// memory. An empty file passes here and is refused later by parse.
bool read_small_file(const std::filesystem::path& file, std::string& out, std::string& problem) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        problem = "cannot read " + file.string();
        return false;
    }
    if (size > max_config_bytes) {
        problem = file.string() + " is larger than 64 KiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

const char* to_string(ConfigOrigin o) {
    switch (o) {
        case ConfigOrigin::remote: return "remote";
        case ConfigOrigin::cached: return "cached";
        case ConfigOrigin::none: return "none";
    }
    return "?";
}

RemoteConfig& RemoteConfig::instance() {
    static RemoteConfig r;
    return r;
}

void RemoteConfig::reset() {
    fetch_completed.clear();
    fetching_ = file_pending_ = false;
    file_source_.clear();
    request_.reset();
    values_.clear();
}

bool RemoteConfig::parse(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& problem) {
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line tests.
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "the configuration is not a JSON object";
        return false;
    }
    // Every value is a 32-bit integer, or the configuration is refused whole.
    std::map<std::string, int, std::less<>> read;
    for (auto& [k, v] : j.items()) {
        const bool whole = v.is_number_integer() || v.is_number_unsigned();
        // Unsigned values are compared as 64-bit unsigned first, because a huge one could turn
        // negative as a long long and slip through. So 3000000000 is refused by the first range
        // test, -5 goes through the second and is kept, and 2.0 is refused as it is stored as
        // floating point.
        if (!whole || (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT32_MAX)) ||
            (!v.is_number_unsigned() && (v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX))) {
            problem = "the configuration's \"" + k + "\" is not a 32-bit whole number";
            return false;
        }
        read[k] = int(v.get<long long>());
    }
    // The caller's map is touched only on success; a refusal halfway leaves it as it was.
    out = std::move(read);
    return true;
}

int RemoteConfig::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void RemoteConfig::fetch_configs(const UserAttributes&, const AppAttributes&) {
    // Listeners therefore get one event for the overlapping calls, not one for each.
    if (fetching_) return;  // the fetch in flight answers this request too
    ensure_pump();
    fetching_ = true;
    std::string source = settings().text("remote_config.source");
    if (source.empty()) {
        file_pending_ = true;  // completes at the next poll with the cache, if any
        file_source_.clear();
        return;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test; it is
    // case-sensitive, and anything else is taken as a file path.
    if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) {
        request_ = web().get_text(source);
        return;
    }
    file_pending_ = true;
    file_source_ = source;
}

// The reason for a failure here stays local, so poll reports why the source failed rather than why
// the cache did. values_ changes only once the cached text has parsed.
bool RemoteConfig::load_cache() {
    auto file = cache_file();
    std::string text, problem;
    if (file.empty() || !read_small_file(file, text, problem)) return false;
    std::map<std::string, int, std::less<>> cached;
    if (!parse(text, cached, problem)) return false;
    values_ = std::move(cached);
    return true;
}

void RemoteConfig::complete(ConfigOrigin origin, std::string error) {
    // Cleared before the event is raised, so a listener can start another fetch from its handler
    // without being turned away.
    fetching_ = false;
    if (!error.empty() && engine::Runtime::exists()) engine::log().warning("remote configuration: " + error);
    ConfigResponse response{origin, std::move(error)};
    fetch_completed.raise(response);
}

// Unlike a fetch that succeeds in poll, this leaves the cache file alone. Dropping the pending
// state keeps a later poll from overwriting these values with the result of the older fetch.
void RemoteConfig::deliver(std::map<std::string, int, std::less<>> values) {
    values_ = std::move(values);
    fetching_ = file_pending_ = false;
    request_.reset();
    fetch_completed.raise(ConfigResponse{ConfigOrigin::remote, {}});
}

void RemoteConfig::poll() {
    if (!fetching_) return;
    std::string text, problem, source;
    bool got = false;
    if (file_pending_) {
        file_pending_ = false;
        if (file_source_.empty()) {
            problem = "no source is set";
        } else {
            std::filesystem::path p(file_source_);
            // This text only names the source in a parse error, with content/ standing for the
            // content folder; the path actually read is p.
            source = p.is_relative() ? "content/" + p.string() : p.string();
            if (p.is_relative() && engine::Runtime::exists()) p = engine::runtime().content_dir() / p;
            got = read_small_file(p, text, problem);
        }
    } else if (request_) {
        // fetching_ stays set while the request runs, so the next poll looks again.
        if (!request_->done()) return;
        got = request_->result == WebResult::ok;
        // The address is copied now because the request is released before parsing, and a parse
        // error still needs it.
        source = request_->url;
        if (got)
            text = std::move(request_->body);
        else
            problem = request_->url + ": " + request_->error;
        request_.reset();
    } else {
        problem = "no source is set";
    }
    std::map<std::string, int, std::less<>> fresh;
    const bool parsed = got && parse(text, fresh, problem);
    // A failed read or request has already named its source in problem; only a parse error needs
    // the prefix.
    if (got && !parsed) problem = source + ": " + problem;
    if (parsed) {
        values_ = std::move(fresh);
        // The new values are already in use, so a failed write costs only the cache. A non-empty
        // path also means the runtime exists, so the log call below needs no check of its own.
        if (auto file = cache_file(); !file.empty()) {
            // The cache is replaced whole; a failed write keeps the older one.
            if (std::string why = engine::replace_file(file, json(values_).dump()); !why.empty())
                engine::log().warning("remote configuration: cannot write " + file.string() + " (" + why + ")");
        }
        complete(ConfigOrigin::remote, {});
        return;
    }
    if (load_cache()) {
        complete(ConfigOrigin::cached, problem);
        return;
    }
    // Values from an earlier fetch are dropped too, so what get_int answers agrees with the origin
    // none that listeners are given.
    values_.clear();
    complete(ConfigOrigin::none, problem);
}

}  // namespace sdk
