/*
 * Turns a JSON file into a flat map of dotted keys to JSON text and answers typed lookups from it,
 * with overrides on top. Lookups go through find(), which tries overrides_ first and then
 * file_values_, loading the running game's file when it is first needed. load_file() takes a file
 * whole or not at all, judging it against settings_rules. Overrides skip that table, so the typed
 * readers parse the stored text again and check its type themselves.
 */
#include "sdk/settings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace sdk {

namespace {
using json = nlohmann::json;

const engine::StaticReset reset_settings{[] { Settings::instance().reset(); }};

constexpr std::uintmax_t max_settings_bytes = 1 << 20;

// Walks nested objects and joins their names with dots, so {"web": {"max_text_bytes": 100}} yields
// the key web.max_text_bytes with the text 100. Arrays are not walked; each is stored as one JSON
// text, which list() parses later.
void flatten(const json& j, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    if (j.is_object() && !j.empty()) {
        for (auto& [k, v] : j.items()) flatten(v, prefix.empty() ? k : prefix + "." + k, out);
        return;
    }
    if (!prefix.empty()) out[prefix] = j.dump();
}

// The false argument turns off the library's exceptions, so malformed text comes back as a
// discarded value and leaves here as nullopt.
std::optional<json> parse(const std::string& text) {
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The keys the services read, with the type and range each must have in the file. A file with
// a value outside these is refused whole; keys not listed are kept as they are.
enum class SettingKind { text, texts, number, whole, flag };
// Both bounds are inclusive and decide only for number and whole; the other kinds leave them at 0.
struct SettingRule {
    const char* key;
    SettingKind kind;
    double min = 0;
    double max = 0;
};
constexpr double settings_hour = 3600;
// Each key needs a section name before a dot, because load_file() cuts there to look for a section
// that is not an object. A key without a dot would count as its own section and refuse every file
// that holds it.
const SettingRule settings_rules[] = {
    {"adverts.game_id", SettingKind::text},
    {"adverts.banner_placement", SettingKind::text},
    {"adverts.interstitial_placement", SettingKind::text},
    {"adverts.rewarded_placement", SettingKind::text},
    {"adverts.rewarded_placements", SettingKind::texts},
    {"adverts.init_delay_seconds", SettingKind::number, 0, settings_hour},
    {"adverts.load_delay_seconds", SettingKind::number, 0, settings_hour},
    {"adverts.fill_rate", SettingKind::number, 0, 1},
    {"adverts.show_seconds", SettingKind::number, 0, settings_hour},
    {"adverts.rewarded_seconds", SettingKind::number, 0, settings_hour},
    {"mediation.app_key", SettingKind::text},
    {"mediation.init_delay_seconds", SettingKind::number, 0, settings_hour},
    {"mediation.load_delay_seconds", SettingKind::number, 0, settings_hour},
    {"mediation.fill_rate", SettingKind::number, 0, 1},
    {"purchasing.available", SettingKind::flag},
    {"purchasing.init_delay_seconds", SettingKind::number, 0, settings_hour},
    {"remote_config.source", SettingKind::text},
    {"publisher.account", SettingKind::text},
    {"publisher.site_root_override", SettingKind::text},
    {"web.connect_timeout_ms", SettingKind::whole, 1, 600000},
    {"web.total_timeout_ms", SettingKind::whole, 1, 3600000},
    {"web.max_text_bytes", SettingKind::whole, 1, 64 << 20},
    {"web.max_image_bytes", SettingKind::whole, 1, 256 << 20},
    {"web.max_image_side", SettingKind::whole, 1, 16384},
    {"web.max_image_pixels", SettingKind::whole, 1, 16384.0 * 16384.0},
};

// Empty when the file's value of `rule` fits, else why not.
std::string settings_misfit(const SettingRule& rule, const json& v) {
    std::ostringstream range;
    range << rule.min << " to " << rule.max;
    switch (rule.kind) {
        case SettingKind::text:
            return v.is_string() && v.get_ref<const std::string&>().size() <= 4096 ? "" : "expected a text";
        case SettingKind::texts:
            if (v.is_string()) return "";
            if (!v.is_array() || v.size() > 100) return "expected a list of texts";
            for (auto& e : v)
                if (!e.is_string()) return "expected a list of texts";
            return "";
        case SettingKind::flag: return v.is_boolean() ? "" : "expected true or false";
        // The form is checked first, then the range through the number case: for
        // web.connect_timeout_ms 3000 passes, 3000.0 is refused as not whole, and 0 as outside 1
        // to 600000.
        case SettingKind::whole:
            if (!v.is_number_integer() && !v.is_number_unsigned()) return "expected a whole number from " + range.str();
            [[fallthrough]];
        case SettingKind::number: {
            if (!v.is_number()) return "expected a number from " + range.str();
            const double d = v.get<double>();
            return std::isfinite(d) && d >= rule.min && d <= rule.max ? "" : "outside " + range.str();
        }
    }
    return "";
}

void report(const std::string& message) {
    if (engine::Runtime::exists())
        engine::log().warning(message);
    else
        std::fprintf(stderr, "warning: %s\n", message.c_str());
}
}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

void Settings::reset() {
    loaded_ = false;
    file_values_.clear();
    overrides_.clear();
}

// Marks the settings as loaded and empties the old file values before anything can fail, so after
// an error the readers get overrides and fallbacks, not values of an earlier file.
std::string Settings::load_file(const std::filesystem::path& file) {
    loaded_ = true;
    file_values_.clear();
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return "settings: cannot read " + file.string() + ": " + ec.message();
    if (size > max_settings_bytes) return "settings: " + file.string() + " is larger than 1 MiB; ignored";
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = parse(ss.str());
    if (!j || !j->is_object()) return "settings: " + file.string() + " is not a JSON object; defaults used";
    // Filled aside and moved into file_values_ only after every rule has passed, so one bad value
    // never leaves half a file in force.
    std::map<std::string, std::string, std::less<>> values;
    flatten(*j, "", values);
    for (const SettingRule& rule : settings_rules) {
        // A section that is not an object hides the keys under it.
        const std::string_view key = rule.key;
        const std::string section(key.substr(0, key.find('.')));
        if (auto it = values.find(section); it != values.end())
            return "settings: " + file.string() + ": " + section + ": expected an object; defaults used";
        auto it = values.find(key);
        if (it == values.end()) continue;
        if (std::string why = settings_misfit(rule, json::parse(it->second)); !why.empty())
            return "settings: " + file.string() + ": " + std::string(key) + ": " + why + "; defaults used";
    }
    file_values_ = std::move(values);
    return {};
}

void Settings::ensure_loaded() const {
    if (loaded_) return;
    // Set before the attempt, so a bad file is reported once and not at every read; reset() is
    // what allows another try.
    loaded_ = true;
    if (!engine::Runtime::exists()) return;
    auto file = engine::runtime().content_dir() / "settings.json";
    auto problem = const_cast<Settings*>(this)->load_file(file);
    if (!problem.empty()) report(problem);
}

// An overridden key is answered without loading the file. The pointer leads into one of the two
// maps, so it must be used before reset() or load_file() runs.
const std::string* Settings::find(std::string_view key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return &it->second;
    ensure_loaded();
    if (auto it = file_values_.find(key); it != file_values_.end()) return &it->second;
    return nullptr;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

double Settings::number(std::string_view key, double fallback) const {
    const std::string* v = find(key);
    if (!v) return fallback;
    auto j = parse(*v);
    if (!j || !j->is_number()) {
        report("settings: " + std::string(key) + " is not a number; using the default");
        return fallback;
    }
    double d = j->get<double>();
    return std::isfinite(d) ? d : fallback;
}

// Clamping comes before the cast, because converting a double that long long cannot hold is
// undefined. With bounds 1 and 600000, 2.9 gives 2, -7 gives 1 and 1e12 gives 600000; the fallback
// is clamped too.
long long Settings::integer(std::string_view key, long long fallback, long long min_value, long long max_value) const {
    double d = number(key, static_cast<double>(fallback));
    if (d < static_cast<double>(min_value)) return min_value;
    if (d > static_cast<double>(max_value)) return max_value;
    return static_cast<long long>(d);
}

bool Settings::flag(std::string_view key, bool fallback) const {
    const std::string* v = find(key);
    if (!v) return fallback;
    auto j = parse(*v);
    if (j && j->is_boolean()) return j->get<bool>();
    // Lets an override such as purchasing.available=0 mean false.
    if (j && j->is_number()) return j->get<double>() != 0;
    report("settings: " + std::string(key) + " is not true or false; using the default");
    return fallback;
}

std::string Settings::text(std::string_view key, std::string_view fallback) const {
    const std::string* v = find(key);
    if (!v) return std::string(fallback);
    auto j = parse(*v);
    if (j && j->is_string()) return j->get<std::string>();
    // An override such as publisher.account=12345 is stored as a JSON number; this hands it back
    // as the text 12345.
    if (j && (j->is_number() || j->is_boolean())) return j->dump();
    return std::string(fallback);
}

// Members that are not texts are left out without a report, and a missing key gives an empty list.
std::vector<std::string> Settings::list(std::string_view key) const {
    std::vector<std::string> out;
    const std::string* v = find(key);
    if (!v) return out;
    auto j = parse(*v);
    if (!j) return out;
    if (j->is_string()) out.push_back(j->get<std::string>());
    if (j->is_array())
        for (auto& e : *j)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// Both maps hold JSON text, so the value is stored in that form: 0.5 stays a number, while hello
// does not parse and is stored with quotes around it.
void Settings::set(std::string_view key, std::string_view value) {
    std::string text(value);
    auto j = parse(text);
    overrides_[std::string(key)] = j ? j->dump() : json(text).dump();
}

// Cuts at the first '=', so a=b=c sets the key a to b=c. An empty value is accepted and becomes an
// empty text.
std::string Settings::apply_override(std::string_view assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return "--setting expects KEY=VALUE, got \"" + std::string(assignment) + "\"";
    auto key = assignment.substr(0, eq);
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_'))
            return "--setting: the key \"" + std::string(key) + "\" may hold only letters, digits, '.' and '_'";
    set(key, assignment.substr(eq + 1));
    return {};
}

std::map<std::string, std::string> Settings::snapshot() const {
    ensure_loaded();
    std::map<std::string, std::string> out(file_values_.begin(), file_values_.end());
    for (auto& [k, v] : overrides_) out[k] = v;
    return out;
}

}  // namespace sdk
