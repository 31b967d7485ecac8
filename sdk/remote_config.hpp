#pragma once
// The remote configuration service: a JSON object of integer settings ({"Priority": 2}) read
// from the source named by the setting remote_config.source: a web address (http or https),
// or a file (a path, absolute or relative to the content folder). A fetch never blocks the
// frame: it completes in a later services' poll and raises fetch_completed. A fresh
// configuration is cached in the data folder (remote_config.json); when the source fails, the
// cached one is used, and without either the configuration is empty (every key reads its
// default). A value that is not an integer is ignored with a message.

#include <map>
#include <string>
#include <string_view>

#include "sdk/event.hpp"
#include "sdk/web.hpp"

namespace sdk {

enum class ConfigOrigin { remote, cached, none };
const char* to_string(ConfigOrigin o);

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::none;
    std::string error;  // why the source was not used, when it was not
};

// The attribute records sent with a fetch (this game sends empty ones).
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfig {
public:
    static RemoteConfig& instance();

    Event<const ConfigResponse&> fetch_completed;

    void fetch_configs(const UserAttributes& user, const AppAttributes& app);
    bool fetching() const { return fetching_; }
    int get_int(std::string_view key, int fallback = 0) const;
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Hands over a configuration as if a fetch had just brought it ("remote priority N").
    void deliver(std::map<std::string, int, std::less<>> values);
    // Parses a configuration document; false with a reason when it is not a JSON object.
    static bool parse(std::string_view text, std::map<std::string, int, std::less<>>& out, std::string& problem);

    void poll();
    void reset();

private:
    void complete(ConfigOrigin origin, std::string error);
    bool load_cache();

    bool fetching_ = false;
    bool file_pending_ = false;
    std::string file_source_;
    WebRequestPtr request_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace sdk
