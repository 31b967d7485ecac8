#pragma once
// The persistent key-value preference store: 32-bit ints, 32-bit floats and strings under
// text keys. Reads come from an in-memory copy. Writes are collected and committed in one
// SQLite transaction at the end of the frame (and on quit), so a crash loses at most the frame
// in progress and never corrupts the file. A frame without changes does no I/O.
//
// A read under another type than the stored one returns the default, as a missing key does.
// A damaged or unreadable file is moved aside with a message on stderr and a fresh store
// begins; the game keeps running.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class Prefs {
public:
    enum class Type : std::uint8_t { none, integer, real, string };
    using Stored = std::variant<std::monostate, int, float, std::string>;

    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens or creates the store at `file`. Returns the message written to stderr when the
    // existing file had to be set aside, else an empty string.
    std::string open_file(const std::filesystem::path& file);
    // A store that lives only as long as this object (tests, --data-dir none).
    void open_memory();

    bool has(std::string_view key) const { return find(key) != nullptr; }
    Type type_of(std::string_view key) const;
    int get_int(std::string_view key, int fallback = 0) const {
        auto* v = find(key);
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
    }
    float get_float(std::string_view key, float fallback = 0) const {
        auto* v = find(key);
        return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
    }
    std::string get_string(std::string_view key, std::string_view fallback = {}) const {
        auto* v = find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
    }
    void set_int(std::string_view key, int value) { put(key, value); }
    void set_float(std::string_view key, float value) { put(key, value); }
    void set_string(std::string_view key, std::string_view value) { put(key, std::string(value)); }
    void delete_key(std::string_view key);
    void delete_all();

    // Writes the changes since the last commit in one transaction. Does nothing when there are
    // none. A failed write is reported on stderr and kept for the next commit.
    void commit();
    bool has_pending_changes() const { return !pending_.empty(); }
    // Transactions written so far.
    std::uint64_t commit_count() const { return commits_; }
    const std::filesystem::path& file() const { return file_; }
    // Every key with its value, ordered by key (for dumps).
    std::map<std::string, Stored> snapshot() const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Stored* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void put(std::string_view key, Stored value);
    void close();
    bool load_from_database(std::string& problem);

    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> values_;
    // Keys changed since the last commit; a monostate value means deleted.
    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> pending_;
    bool cleared_ = false;
    std::filesystem::path file_;
    struct Database;
    std::unique_ptr<Database> db_;
    std::uint64_t commits_ = 0;
};

}  // namespace engine
