#pragma once
// Settings of the outside services (advert fill rate and delays, the advert network's game
// identifier, the mediation key, the remote configuration source, time-outs and size limits).
// They come from content/settings.json of the running game and may be overridden, key by key,
// from the command line (--setting KEY=VALUE) or by a test. Keys are dotted paths into the
// JSON document ("adverts.fill_rate"). A missing or malformed file is reported once in the log
// and every reader gets its fallback; the game goes on.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class Settings {
public:
    static Settings& instance();

    double number(std::string_view key, double fallback) const;
    // A number rounded towards zero and clamped to [min_value, max_value].
    long long integer(std::string_view key, long long fallback, long long min_value, long long max_value) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    bool has(std::string_view key) const;
    // A list of texts (a JSON array; a single text counts as a list of one).
    std::vector<std::string> list(std::string_view key) const;

    // "KEY=VALUE": VALUE is read as JSON when it parses (numbers, true/false, quoted text),
    // else taken as text. Returns an error message, empty when applied.
    std::string apply_override(std::string_view assignment);
    void set(std::string_view key, std::string_view json_or_text);

    // Reads a settings file, replacing what was loaded before (overrides stay). Returns an
    // error message, empty on success.
    std::string load_file(const std::filesystem::path& file);
    // Forgets everything (the next read loads the running game's settings.json again).
    void reset();

    // Every key with its value as JSON text, for dumps.
    std::map<std::string, std::string> snapshot() const;

private:
    void ensure_loaded() const;
    const std::string* find(std::string_view key) const;

    mutable bool loaded_ = false;
    mutable std::map<std::string, std::string, std::less<>> file_values_;  // JSON text per key
    std::map<std::string, std::string, std::less<>> overrides_;
};

inline Settings& settings() { return Settings::instance(); }

}  // namespace sdk
