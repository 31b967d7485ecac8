#include "engine/prefs.hpp"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace engine {

struct Prefs::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::string last_error;  // reported once until a commit succeeds again

    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        if (db) sqlite3_close_v2(db);
    }
    bool exec(const char* sql, std::string& error) {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
};

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

std::string timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

Prefs::Prefs() = default;
Prefs::~Prefs() { close(); }

void Prefs::close() {
    commit();
    db_.reset();
}

void Prefs::open_memory() {
    close();
    values_.clear();
    pending_.clear();
    cleared_ = false;
    file_.clear();
}

bool Prefs::load_from_database(std::string& problem) {
    auto db = std::make_unique<Database>();
    int rc = sqlite3_open_v2(file_.c_str(), &db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem = db->db ? sqlite3_errmsg(db->db) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(db->db, 2000);
    // quick_check reads every page: a file of random bytes or a truncated file fails here.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db->db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db->db);
        return false;
    }
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : sqlite3_errmsg(db->db);
    sqlite3_finalize(check);
    if (verdict != "ok") {
        problem = verdict;
        return false;
    }
    if (!db->exec("PRAGMA journal_mode=WAL", problem) || !db->exec("PRAGMA synchronous=NORMAL", problem) ||
        !db->exec(kSchema, problem))
        return false;

    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db->db, "SELECT key, type, value FROM prefs", -1, &read, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db->db);
        return false;
    }
    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> loaded;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(read, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), std::size_t(sqlite3_column_bytes(read, 0)));
        // A row whose value does not fit its type (edited or damaged by hand) is skipped, not
        // read as some other number: its key reads as missing.
        const int stored = sqlite3_column_type(read, 2);
        switch (sqlite3_column_int(read, 1)) {
            case int(Type::integer): {
                const sqlite3_int64 v = sqlite3_column_int64(read, 2);
                if (stored == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) loaded[key] = int(v);
                break;
            }
            case int(Type::real): {
                const double v = sqlite3_column_double(read, 2);
                if ((stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) && std::isfinite(v) &&
                    std::abs(v) <= double(FLT_MAX))
                    loaded[key] = float(v);
                break;
            }
            case int(Type::string): {
                if (stored != SQLITE_TEXT) break;
                const unsigned char* v = sqlite3_column_text(read, 2);
                if (!v) break;
                loaded[key] = std::string(reinterpret_cast<const char*>(v), std::size_t(sqlite3_column_bytes(read, 2)));
                break;
            }
            default: break;  // a row of an unknown type is skipped, not fatal
        }
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db->db);
        return false;
    }
    if (sqlite3_prepare_v2(db->db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &db->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db->db, "DELETE FROM prefs WHERE key = ?1", -1, &db->remove, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db->db);
        return false;
    }
    values_ = std::move(loaded);
    db_ = std::move(db);
    return true;
}

std::string Prefs::open_file(const std::filesystem::path& file) {
    close();
    values_.clear();
    pending_.clear();
    cleared_ = false;
    file_ = file;
    std::string problem;
    if (load_from_database(problem)) return {};

    // Set the damaged file (and its journal) aside and begin afresh; nothing is deleted.
    db_.reset();
    // A name no earlier set-aside file has, so a second damaged file never replaces the first.
    const std::string stamp = ".damaged-" + timestamp();
    std::filesystem::path aside = file_;
    aside += stamp;
    std::error_code probe;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, probe)); ++n) {
        aside = file_;
        aside += stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path extra = file_;
        extra += suffix;
        std::filesystem::path extra_aside = aside;
        extra_aside += suffix;
        std::error_code ignore;
        if (std::filesystem::exists(extra, ignore)) std::filesystem::rename(extra, extra_aside, ignore);
    }
    std::string message = "preferences: " + file_.string() + " could not be read (" + problem + "); ";
    message += ec ? "it could not be moved aside (" + ec.message() + "); " : "moved it to " + aside.string() + "; ";
    std::string second;
    if (!ec && load_from_database(second)) {
        message += "started a fresh store";
    } else {
        message += "keeping preferences in memory for this run" + (second.empty() ? "" : " (" + second + ")");
        db_.reset();
        values_.clear();
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    return message;
}

Prefs::Type Prefs::type_of(std::string_view key) const {
    const Stored* v = find(key);
    if (!v) return Type::none;
    return static_cast<Type>(v->index());
}

void Prefs::put(std::string_view key, Stored value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Stored{}).first;
    it->second = value;
    auto p = pending_.find(key);
    if (p == pending_.end()) pending_.emplace(std::string(key), std::move(value));
    else p->second = std::move(value);
}

void Prefs::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // A pending deletion is an empty value (monostate), set in place.
    auto p = pending_.find(key);
    if (p == pending_.end()) p = pending_.emplace(std::string(key), Stored{}).first;
    p->second.emplace<std::monostate>();
}

void Prefs::delete_all() {
    values_.clear();
    pending_.clear();
    cleared_ = true;
}

void Prefs::commit() {
    if (pending_.empty() && !cleared_) return;
    if (!db_) {
        pending_.clear();
        cleared_ = false;
        return;
    }
    Database& d = *db_;
    std::string error;
    bool ok = d.exec("BEGIN IMMEDIATE", error);
    if (ok && cleared_) ok = d.exec("DELETE FROM prefs", error);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const Stored& v = it->second;
        sqlite3_stmt* st = std::holds_alternative<std::monostate>(v) ? d.remove : d.upsert;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (st == d.upsert) {
            sqlite3_bind_int(st, 2, int(v.index()));
            if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, double(*f));
            else {
                auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(d.db);
            ok = false;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = d.exec("COMMIT", error);
    if (!ok) {
        std::string ignore;
        d.exec("ROLLBACK", ignore);
        // Keep the changes for the next commit; say so once, not every frame.
        if (error != d.last_error) std::fprintf(stderr, "preferences: could not save (%s); will retry\n", error.c_str());
        d.last_error = error;
        return;
    }
    d.last_error.clear();
    pending_.clear();
    cleared_ = false;
    ++commits_;
}

std::map<std::string, Prefs::Stored> Prefs::snapshot() const {
    std::map<std::string, Stored> out;
    for (auto& [k, v] : values_) out.emplace(k, v);
    return out;
}

}  // namespace engine
