#pragma once
// The persistent key-value preference store: 32-bit ints, 32-bit floats and strings under
// text keys. Reads come from an in-memory copy. Writes are collected and committed in one
// SQLite transaction at the end of the frame (and on quit), so a crash loses at most the frame
// in progress and never corrupts the file. A frame without changes does no I/O.
//
// A read under another type than the stored one returns the default, as a missing key does.
//
// Only damage is damage: a file that SQLite says is not a database, or that fails its check,
// is set aside under a fresh name (the last few copies are kept) and a fresh store begins. A
// store another program holds locked is waited for. A full disk or an I/O error leaves the file
// where it is: play goes on with the in-memory copy, saving_problem() says why nothing is being
// written, and every change is written as soon as writing works again. A file that could not be
// read at all is never written over, so nothing committed is lost or lowered.
//
// The connection holds SQLite's exclusive locking mode for the whole run (the game is the
// store's only user), which keeps the log index in memory: no shared-memory file is needed, so
// a store on a full disk can still be read.

#include <cstdint>
#include <filesystem>
#include <functional>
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

    struct OpenOptions {
        // How long a start waits for a store that another program holds locked; after that the
        // game plays on without saving (and never writes over the file it could not read).
        double lock_wait_seconds = 30;
    };
    // Opens or creates the store at `file` (created 0600). Returns what it reported while
    // opening (a file set aside, a wait for a lock, a disk problem); empty when it simply opened.
    std::string open_file(const std::filesystem::path& file, const OpenOptions& options);
    std::string open_file(const std::filesystem::path& file) { return open_file(file, OpenOptions{}); }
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
    // none. A failed write is reported once and kept; every commit tries again.
    void commit();
    bool has_pending_changes() const { return !pending_.empty() || cleared_; }
    // Changes not written yet (a deletion of everything counts as one).
    std::size_t unsaved_changes() const { return pending_.size() + (cleared_ ? 1 : 0); }
    // Why changes are not being written now ("disk full", "the saved game is in use by another
    // program"); empty while saving works and for a store kept in memory on purpose.
    const std::string& saving_problem() const { return problem_; }
    // Lines about saving (a file set aside, a lock waited for, saving failing or working again)
    // go to `reporter`; to stderr while none is set.
    void set_reporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }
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
    struct Database;
    struct Failure;
    void put(std::string_view key, Stored value);
    void close();
    void report(const std::string& line);
    bool open_connection(Database& d, int busy_ms, Failure& failure) const;
    bool read_values(Database& d, Failure& failure);
    bool prepare_for_writing(Database& d, Failure& failure) const;
    bool attach(Failure& failure);
    bool write_pending(Failure& failure);
    void saving_failed(const Failure& failure);

    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> values_;
    // Keys changed since the last commit; a monostate value means deleted.
    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> pending_;
    bool cleared_ = false;
    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    // The in-memory copy holds what the file holds, so writing the changes over it is safe.
    bool loaded_ = false;
    std::string problem_;
    std::string last_error_;  // reported once until saving works again
    std::uint64_t commits_ = 0;
    std::function<void(const std::string&)> reporter_;
};

}  // namespace engine
