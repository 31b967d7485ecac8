/*
 * Loads an SQLite preference file into one map that answers reads, and gathers changes in a second
 * map that commit() writes as a single transaction. Opening goes connect, check and read, then
 * prepare for writing, and the kind of the first failure decides whether to wait, set the file
 * aside or play on from memory. The flag loaded_ links the two halves: it tells commit() whether
 * it may write to the file. After a failed write the changes stay gathered, and a later commit()
 * reconnects if needed and sends them again.
 */
#include "engine/prefs.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/data_folder.hpp"

namespace engine {

// ---------------------------------------------------------------------------------------------
// The store's files go through a thin layer over SQLite's own file system layer, so that a
// test can make writes fail as a full or failing disk would (engine::disk_faults).

namespace {

// SQLite hands out sqlite3_file pointers that this layer casts back to this struct, so base has to
// stay the first member.
struct PrefsFaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // SQLite's own file, allocated right after this struct
    const char* path;    // valid until the file is closed
};

// A null name asks SQLite for its default file system layer. The layer in this file is registered
// as non-default, so this lookup cannot find it and forward to itself.
sqlite3_vfs* prefs_real_vfs() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

sqlite3_file* prefs_real(sqlite3_file* f) { return reinterpret_cast<PrefsFaultFile*>(f)->real; }

// The errno of the last write this layer failed, for SQLite's question about the last error.
int prefs_injected_errno = 0;

// Returns SQLITE_OK when the real call may go ahead. An injected ENOSPC or EDQUOT becomes
// SQLITE_FULL whichever call asked, while another errno such as EIO becomes the caller's own
// io_error, for example SQLITE_IOERR_WRITE. SQLite opens temporary files without a name, hence the
// empty path for null.
int prefs_fault_code(sqlite3_file* f, int io_error) {
    auto* ff = reinterpret_cast<PrefsFaultFile*>(f);
    const int e = disk_faults::check(ff->path ? ff->path : "");
    if (!e) return SQLITE_OK;
    prefs_injected_errno = e;
    return e == ENOSPC || e == EDQUOT ? SQLITE_FULL : io_error;
}

// Closes SQLite's own file and frees nothing: both structs lie in one block that SQLite allocated
// and releases itself.
int prefs_close(sqlite3_file* f) { return prefs_real(f)->pMethods->xClose(prefs_real(f)); }
int prefs_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return prefs_real(f)->pMethods->xRead(prefs_real(f), buf, n, at);
}
// The fault check comes before the real write, so a write made to fail leaves the file's bytes
// untouched.
int prefs_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (int rc = prefs_fault_code(f, SQLITE_IOERR_WRITE)) return rc;
    return prefs_real(f)->pMethods->xWrite(prefs_real(f), buf, n, at);
}
int prefs_truncate(sqlite3_file* f, sqlite3_int64 size) {
    return prefs_real(f)->pMethods->xTruncate(prefs_real(f), size);
}
// Syncs can fail separately from writes, so a test can let the data through and still break the
// flush that follows.
int prefs_sync(sqlite3_file* f, int flags) {
    if (int rc = prefs_fault_code(f, SQLITE_IOERR_FSYNC)) return rc;
    return prefs_real(f)->pMethods->xSync(prefs_real(f), flags);
}
int prefs_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return prefs_real(f)->pMethods->xFileSize(prefs_real(f), size);
}
int prefs_lock(sqlite3_file* f, int level) { return prefs_real(f)->pMethods->xLock(prefs_real(f), level); }
int prefs_unlock(sqlite3_file* f, int level) { return prefs_real(f)->pMethods->xUnlock(prefs_real(f), level); }
int prefs_check_reserved(sqlite3_file* f, int* out) {
    return prefs_real(f)->pMethods->xCheckReservedLock(prefs_real(f), out);
}
int prefs_file_control(sqlite3_file* f, int op, void* arg) {
    return prefs_real(f)->pMethods->xFileControl(prefs_real(f), op, arg);
}
int prefs_sector_size(sqlite3_file* f) { return prefs_real(f)->pMethods->xSectorSize(prefs_real(f)); }
int prefs_device(sqlite3_file* f) { return prefs_real(f)->pMethods->xDeviceCharacteristics(prefs_real(f)); }
int prefs_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return prefs_real(f)->pMethods->xShmMap(prefs_real(f), region, size, extend, out);
}
int prefs_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return prefs_real(f)->pMethods->xShmLock(prefs_real(f), offset, n, flags);
}
void prefs_shm_barrier(sqlite3_file* f) { prefs_real(f)->pMethods->xShmBarrier(prefs_real(f)); }
int prefs_shm_unmap(sqlite3_file* f, int remove) { return prefs_real(f)->pMethods->xShmUnmap(prefs_real(f), remove); }
int prefs_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return prefs_real(f)->pMethods->xFetch(prefs_real(f), at, n, out);
}
int prefs_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return prefs_real(f)->pMethods->xUnfetch(prefs_real(f), at, p);
}

// The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
// promises the shared-memory and fetch calls too, which is why prefs_open() turns away a real file
// with an older method table.
const sqlite3_io_methods prefs_methods = {
    3,           prefs_close,        prefs_read,        prefs_write,     prefs_truncate,    prefs_sync,
    prefs_file_size, prefs_lock,     prefs_unlock,      prefs_check_reserved, prefs_file_control,
    prefs_sector_size, prefs_device, prefs_shm_map,     prefs_shm_lock,  prefs_shm_barrier, prefs_shm_unmap,
    prefs_fetch, prefs_unfetch,
};

int prefs_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* ff = reinterpret_cast<PrefsFaultFile*>(file);
    // SQLite calls xClose on a file whose pMethods is set, even when opening failed. It stays null
    // until the real file is open and accepted, so a failed open is not closed through this layer.
    ff->base.pMethods = nullptr;
    // The memory behind this struct belongs to the real file; prefs_vfs_name() asks for that room
    // through szOsFile.
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    ff->path = name;
    int rc = prefs_real_vfs()->xOpen(prefs_real_vfs(), name, ff->real, flags, out_flags);
    if (rc == SQLITE_OK && ff->real->pMethods) {
        // Only files whose methods this layer fully forwards are wrapped.
        if (ff->real->pMethods->iVersion >= 3) ff->base.pMethods = &prefs_methods;
        else ff->real->pMethods->xClose(ff->real), rc = SQLITE_CANTOPEN;
    }
    return rc;
}
int prefs_delete(sqlite3_vfs*, const char* name, int sync) { return prefs_real_vfs()->xDelete(prefs_real_vfs(), name, sync); }
int prefs_access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return prefs_real_vfs()->xAccess(prefs_real_vfs(), name, flags, out);
}
int prefs_full_path(sqlite3_vfs*, const char* name, int n, char* out) {
    return prefs_real_vfs()->xFullPathname(prefs_real_vfs(), name, n, out);
}
void* prefs_dl_open(sqlite3_vfs*, const char* name) { return prefs_real_vfs()->xDlOpen(prefs_real_vfs(), name); }
void prefs_dl_error(sqlite3_vfs*, int n, char* out) { prefs_real_vfs()->xDlError(prefs_real_vfs(), n, out); }
void (*prefs_dl_sym(sqlite3_vfs*, void* lib, const char* sym))(void) {
    return prefs_real_vfs()->xDlSym(prefs_real_vfs(), lib, sym);
}
void prefs_dl_close(sqlite3_vfs*, void* lib) { prefs_real_vfs()->xDlClose(prefs_real_vfs(), lib); }
int prefs_randomness(sqlite3_vfs*, int n, char* out) { return prefs_real_vfs()->xRandomness(prefs_real_vfs(), n, out); }
int prefs_sleep(sqlite3_vfs*, int us) { return prefs_real_vfs()->xSleep(prefs_real_vfs(), us); }
int prefs_current_time(sqlite3_vfs*, double* out) { return prefs_real_vfs()->xCurrentTime(prefs_real_vfs(), out); }
// Hands out an injected errno once and clears it, then falls back to the real layer.
// Failure::set() gets here through sqlite3_system_errno().
int prefs_last_error(sqlite3_vfs*, int n, char* out) {
    if (int e = std::exchange(prefs_injected_errno, 0)) return e;
    return prefs_real_vfs()->xGetLastError(prefs_real_vfs(), n, out);
}
int prefs_current_time64(sqlite3_vfs*, sqlite3_int64* out) {
    return prefs_real_vfs()->xCurrentTimeInt64(prefs_real_vfs(), out);
}

// The name of the layer, registered once (not as the default).
const char* prefs_vfs_name() {
    // The initializer runs on the first call and registers the layer then. SQLite keeps the
    // pointer it is given, so the vfs object is static too.
    static const char* name = [] {
        static sqlite3_vfs vfs{};
        sqlite3_vfs* real = prefs_real_vfs();
        // Version 2 covers the 64-bit clock call set below; the system call hooks of version 3 are
        // not offered.
        vfs.iVersion = 2;
        // Room for the wrapper and the real file back to back. With less, the real xOpen would
        // write past the end of the block.
        vfs.szOsFile = int(sizeof(PrefsFaultFile)) + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = "waveshooter-prefs";
        vfs.xOpen = prefs_open;
        vfs.xDelete = prefs_delete;
        vfs.xAccess = prefs_access;
        vfs.xFullPathname = prefs_full_path;
        vfs.xDlOpen = prefs_dl_open;
        vfs.xDlError = prefs_dl_error;
        vfs.xDlSym = prefs_dl_sym;
        vfs.xDlClose = prefs_dl_close;
        vfs.xRandomness = prefs_randomness;
        vfs.xSleep = prefs_sleep;
        vfs.xCurrentTime = prefs_current_time;
        vfs.xGetLastError = prefs_last_error;
        vfs.xCurrentTimeInt64 = prefs_current_time64;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

// The value column has no declared type, so SQLite keeps the bound value's own storage class and
// read_values() can compare it with the type column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Waits of one attempt at start (SQLite retries inside it) and between the "still waiting" lines.
constexpr int kStartBusyMs = 500;
constexpr double kWaitReportSeconds = 5;

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Prefs::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    // Statements go before the connection they belong to. Finalizing null does nothing, so a
    // Database that was only partly set up can be destroyed as well. SQLite usually gives a handle
    // even when opening fails, and that one is closed here too.
    ~Database() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        if (db) sqlite3_close_v2(db);
    }
};

// What went wrong, sorted by what it means for the file.
struct Prefs::Failure {
    // The kind steers open_file(): damaged moves the file aside, busy tries again until the wait
    // is over, unavailable leaves the file in place. In saving_failed() it decides whether the
    // connection is kept.
    enum class Kind { none, damaged, busy, unavailable } kind = Kind::none;
    std::string text;    // SQLite's words, for the log
    std::string reason;  // the player's words, for the notice ("disk full")

    // Call it straight after the failing call, since sqlite3_errmsg() describes the connection's
    // latest one. The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR, which lands in the default case where the errno picks
    // the wording.
    void set(sqlite3* db, int code) {
        const int primary = code & 0xff;
        text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        const int system = db ? sqlite3_system_errno(db) : 0;
        switch (primary) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
            case SQLITE_ERROR:  // a database of another shape than the store's
                kind = Kind::damaged;
                reason = "saved game damaged";
                break;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                kind = Kind::busy;
                reason = "saved game in use by another program";
                break;
            case SQLITE_FULL:
                kind = Kind::unavailable;
                reason = "disk full";
                break;
            case SQLITE_READONLY:
                kind = Kind::unavailable;
                reason = "saved game is read-only";
                break;
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_AUTH:
                kind = Kind::unavailable;
                reason = "saved game cannot be opened";
                break;
            default:
                kind = Kind::unavailable;
                reason = system == ENOSPC || system == EDQUOT ? "disk full"
                         : system                             ? "disk error (" + reason_of(system) + ")"
                                                              : std::string("disk error");
                break;
        }
    }
    bool run(sqlite3* db, const char* sql) {
        char* msg = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
        // The message is freed unread because set() takes the same words from the connection.
        sqlite3_free(msg);
        if (rc == SQLITE_OK) return true;
        set(db, rc);
        return false;
    }
};

Prefs::Prefs() = default;
Prefs::~Prefs() { close(); }

void Prefs::report(const std::string& line) {
    if (reporter_) reporter_(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

// Commits first, while file_, loaded_ and db_ still describe the old store. The open functions
// rely on this and call it before they reset any state.
void Prefs::close() {
    commit();
    db_.reset();
}

// The empty file_ is what marks a memory store: commit() sees it and drops the gathered changes
// without touching a disk.
void Prefs::open_memory() {
    close();
    values_.clear();
    pending_.clear();
    cleared_ = false;
    file_.clear();
    loaded_ = true;
    problem_.clear();
    last_error_.clear();
}

// NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
// once. CREATE matters to attach(), which may come after open_file() could not make the file. On
// failure the handle stays in d, whose destructor closes it.
bool Prefs::open_connection(Database& d, int busy_ms, Failure& failure) const {
    const int rc = sqlite3_open_v2(file_.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   prefs_vfs_name());
    if (rc != SQLITE_OK) {
        failure.set(d.db, rc);
        return false;
    }
    sqlite3_extended_result_codes(d.db, 1);
    sqlite3_busy_timeout(d.db, busy_ms);
    // Before the first read, so the log index lives in this process's memory (see prefs.hpp).
    return failure.run(d.db, "PRAGMA locking_mode=EXCLUSIVE");
}

// Fills a local map and moves it into values_ at the very end, so a failure part way leaves the
// old contents alone.
bool Prefs::read_values(Database& d, Failure& failure) {
    // quick_check reads every page: a file of random bytes or a truncated file fails here.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        failure.set(d.db, rc);
        return false;
    }
    // One step is enough: the first row is either "ok" or the first problem found. No row at all
    // means the check could not run, for instance because of a lock or a file that is no database.
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    else
        failure.set(d.db, rc);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return false;
    // A failed check arrives as an ordinary row rather than an error code, so the failure is
    // filled in by hand.
    if (verdict != "ok") {
        failure.kind = Failure::Kind::damaged;
        failure.text = verdict;
        failure.reason = "saved game damaged";
        return false;
    }

    sqlite3_stmt* has_table = nullptr;
    bool table = false;
    rc = sqlite3_prepare_v2(d.db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1, &has_table, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(has_table);
        table = rc == SQLITE_ROW;
        // Both a row and no row are good answers here. Folding them into SQLITE_OK lets the test
        // below catch errors from prepare and step alike.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(has_table);
    if (rc != SQLITE_OK) {
        failure.set(d.db, rc);
        return false;
    }
    std::unordered_map<std::string, Stored, Hash, std::equal_to<>> loaded;
    // A new file has no table yet; it loads as an empty store and prepare_for_writing() creates
    // the table.
    if (table) {
        sqlite3_stmt* read = nullptr;
        rc = sqlite3_prepare_v2(d.db, "SELECT key, type, value FROM prefs", -1, &read, nullptr);
        if (rc != SQLITE_OK) {
            failure.set(d.db, rc);
            return false;
        }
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
                    // A stored 3000000000 is above INT32_MAX (2147483647), so it is skipped
                    // instead of being cut down to 32 bits.
                    if (stored == SQLITE_INTEGER && v >= INT32_MIN && v <= INT32_MAX) loaded[key] = int(v);
                    break;
                }
                case int(Type::real): {
                    const double v = sqlite3_column_double(read, 2);
                    // A whole number counts as real too, so a 3 typed in by hand reads as 3.0. The
                    // bound is checked before the cast because a double such as 1e300 has no float
                    // value.
                    if ((stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) && std::isfinite(v) &&
                        std::abs(v) <= double(FLT_MAX))
                        loaded[key] = float(v);
                    break;
                }
                case int(Type::string): {
                    if (stored != SQLITE_TEXT) break;
                    const unsigned char* v = sqlite3_column_text(read, 2);
                    if (!v) break;
                    loaded[key] =
                        std::string(reinterpret_cast<const char*>(v), std::size_t(sqlite3_column_bytes(read, 2)));
                    break;
                }
                default: break;  // a row of an unknown type is skipped, not fatal
            }
        }
        // SQLITE_DONE is the one proper end of the loop. After another code the rows read so far
        // are thrown away, since a partial copy would make the remaining keys look missing.
        if (rc != SQLITE_DONE) failure.set(d.db, rc);
        sqlite3_finalize(read);
        if (rc != SQLITE_DONE) return false;
    }
    values_ = std::move(loaded);
    return true;
}

// Runs after read_values() at start, so damage is found before anything is written, and a full
// disk fails here with the values already loaded. In WAL mode NORMAL syncs at checkpoints instead
// of at each commit, which keeps the commit of a frame short.
bool Prefs::prepare_for_writing(Database& d, Failure& failure) const {
    if (!failure.run(d.db, "PRAGMA journal_mode=WAL") || !failure.run(d.db, "PRAGMA synchronous=NORMAL") ||
        !failure.run(d.db, kSchema))
        return false;
    // A conflict replaces the type along with the value, so a key can change from int to string.
    // Both statements stay prepared for the life of the connection, and write_pending() binds them
    // by these parameter numbers.
    int rc = sqlite3_prepare_v2(d.db,
                                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &d.upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(d.db, "DELETE FROM prefs WHERE key = ?1", -1, &d.remove, nullptr);
    if (rc != SQLITE_OK) {
        failure.set(d.db, rc);
        return false;
    }
    // While playing a frame never waits for a lock: the next frame tries again.
    sqlite3_busy_timeout(d.db, 0);
    return true;
}

std::string Prefs::open_file(const std::filesystem::path& file, const OpenOptions& options) {
    close();
    values_.clear();
    pending_.clear();
    cleared_ = false;
    file_ = file;
    loaded_ = false;
    problem_.clear();
    last_error_.clear();
    std::string said;
    auto say = [&](const std::string& line) {
        report(line);
        // Lines are joined by a newline with none at the end: two reports "a" and "b" come back as
        // "a\nb".
        said += said.empty() ? line : "\n" + line;
    };
    const std::string name = file_.string();

    if (std::string why = create_private_file(file_); !why.empty()) {
        // No file and none can be made: there is nothing to lose, and one is made as soon as
        // the folder lets it.
        loaded_ = true;
        problem_ = "saved game cannot be created (" + why + ")";
        say("preferences: " + name + " cannot be created (" + why + "); keeping preferences in memory until it can");
        return said;
    }

    using clock = std::chrono::steady_clock;
    // A steady clock, so changing the system time during the wait neither shortens nor stretches
    // it.
    const auto began = clock::now();
    // Seconds waited at the last report; 0 means that no wait has been reported yet.
    double reported_wait = 0;
    bool set_aside_once = false;
    for (;;) {
        auto d = std::make_unique<Database>();
        Failure failure;
        bool read = false;
        // The assignment inside the condition records how far the attempt got. When it failed with
        // read true, the contents are known and only writing is blocked; with read false they are
        // unknown.
        if (open_connection(*d, kStartBusyMs, failure) && (read = read_values(*d, failure)) &&
            prepare_for_writing(*d, failure)) {
            db_ = std::move(d);
            loaded_ = true;
            if (reported_wait > 0) say("preferences: " + name + " is free again; loaded it");
            return said;
        }
        // Closes the failed connection before another attempt or a move of the file. The failure
        // holds its own copies of the texts, so it can still be used below.
        d.reset();
        const double waited = std::chrono::duration<double>(clock::now() - began).count();
        switch (failure.kind) {
            case Failure::Kind::busy:
                // There is no sleep here: SQLite's busy timeout inside each attempt, up to 500 ms,
                // sets the pace. If the first attempt fails after 0.5 s, the wait is announced
                // then, and the "still waiting" lines follow at about 5 s and 10 s.
                if (waited < options.lock_wait_seconds) {
                    if (reported_wait == 0) {
                        say("preferences: " + name + " is in use by another program (" + failure.text +
                            "); waiting for it");
                        // A tiny non-zero mark: the wait counts as announced, yet the next line
                        // still comes about 5 s after the start.
                        reported_wait = 1e-9;
                    } else if (waited - reported_wait >= kWaitReportSeconds) {
                        reported_wait = waited;
                        say("preferences: still waiting for " + name + " (" + std::to_string(int(waited)) + " s)");
                    }
                    continue;
                }
                // A lock met after the values were read leaves loaded_ true, so later commits may
                // try to save. One met earlier leaves it false, and commit() keeps off the file.
                loaded_ = read;
                problem_ = failure.reason;
                say("preferences: " + name + " is still in use by another program after " +
                    std::to_string(int(waited)) + " s; playing on without saving");
                return said;
            case Failure::Kind::damaged: {
                if (set_aside_once) {
                    // The fresh file itself failed: something else is wrong with the folder.
                    problem_ = failure.reason;
                    say("preferences: a fresh store at " + name + " cannot be used either (" + failure.text +
                        "); keeping preferences in memory for this run");
                    return said;
                }
                set_aside_once = true;
                // Set the damaged file (and its log) aside and begin afresh; nothing is deleted.
                values_.clear();
                // SQLite finds the log by the database's name, so one left behind would be taken
                // for the fresh file's own. It therefore moves together with the file.
                SetAside aside = set_aside(file_, {"-wal", "-shm"}, kept_set_aside_copies);
                if (aside.moved_to.empty()) {
                    problem_ = "saved game damaged and cannot be moved aside";
                    say("preferences: " + name + " could not be read (" + failure.text + "); it could not be moved aside (" +
                        aside.error + "); keeping preferences in memory for this run");
                    return said;
                }
                say("preferences: " + name + " could not be read (" + failure.text + "); moved it to " +
                    aside.moved_to.string() + "; started a fresh store");
                if (std::string why = create_private_file(file_); !why.empty()) {
                    // The old file is out of the way and values_ is empty, so there is nothing to
                    // overwrite and later commits may create the store.
                    loaded_ = true;
                    problem_ = "saved game cannot be created (" + why + ")";
                    return said;
                }
                continue;
            }
            case Failure::Kind::unavailable:
            case Failure::Kind::none:
                // Kept where it is. When its values were read they are the store's, and changes are
                // written as soon as the disk takes them; a file that could not be read is never
                // written over.
                loaded_ = read;
                problem_ = failure.reason;
                if (read)
                    say("preferences: " + name + " cannot be written (" + failure.text +
                        "); playing on, changes are saved as soon as it can be");
                else
                    say("preferences: " + name + " could not be read (" + failure.text +
                        "); kept as it is; playing on without saving");
                return said;
        }
    }
}

Prefs::Type Prefs::type_of(std::string_view key) const {
    const Stored* v = find(key);
    if (!v) return Type::none;
    // The variant's index doubles as the enum value: monostate 0, int 1, float 2, string 3. The
    // same numbers are written to the type column, so reordering either list would misread
    // existing files.
    return static_cast<Type>(v->index());
}

// Changes both maps, so reads see the value at once and the next commit writes it. The last value
// wins: setting a key to 1, 2 and 3 in one frame writes a single row holding 3. Setting the value
// already held still counts as a change.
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
    // A key that is not in memory leaves no pending entry, so deleting it causes no I/O.
    if (it == values_.end()) return;
    values_.erase(it);
    // A pending deletion is an empty value (monostate), set in place.
    auto p = pending_.find(key);
    if (p == pending_.end()) p = pending_.emplace(std::string(key), Stored{}).first;
    p->second.emplace<std::monostate>();
}

// Earlier pending changes are pointless once everything goes. Keys set after this call gather
// afresh and are written after the table has been emptied.
void Prefs::delete_all() {
    values_.clear();
    pending_.clear();
    cleared_ = true;
}

// Reconnects without reading, because values_ is already newer than the file. The timeout of 0
// keeps a frame from waiting on a lock, and db_ is set once both steps have succeeded, so it does
// not hold a half-prepared connection.
bool Prefs::attach(Failure& failure) {
    auto d = std::make_unique<Database>();
    if (!open_connection(*d, 0, failure) || !prepare_for_writing(*d, failure)) return false;
    db_ = std::move(d);
    return true;
}

// Needs an open db_. IMMEDIATE takes the write lock at the start, so a lock shows up before a row
// is touched. Emptying the table has to come before the upserts: after delete_all() and setting
// "a" to 5, the file ends up with "a" alone. pending_ is left as it is, so the caller can repeat
// the lot.
bool Prefs::write_pending(Failure& failure) {
    Database& d = *db_;
    bool ok = failure.run(d.db, "BEGIN IMMEDIATE");
    if (ok && cleared_) ok = failure.run(d.db, "DELETE FROM prefs");
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const Stored& v = it->second;
        sqlite3_stmt* st = std::holds_alternative<std::monostate>(v) ? d.remove : d.upsert;
        sqlite3_reset(st);
        // SQLITE_STATIC means SQLite uses these bytes without copying them. They belong to
        // pending_, which does not change during the loop, and the bindings are cleared before the
        // next entry.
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
        if (int rc = sqlite3_step(st); rc != SQLITE_DONE) {
            // Taken before the reset and the rollback, which could replace the connection's error
            // message.
            failure.set(d.db, rc);
            ok = false;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = failure.run(d.db, "COMMIT");
    if (!ok) {
        char* ignore = nullptr;
        // Its result is ignored: SQLite may have rolled back by itself, or BEGIN may have failed
        // and left nothing to undo. The failure keeps the first cause.
        sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, &ignore);
        sqlite3_free(ignore);
    }
    return ok;
}

void Prefs::saving_failed(const Failure& failure) {
    // A connection that failed a write is opened afresh for the next try; one that only met a
    // lock is kept.
    if (failure.kind != Failure::Kind::busy) db_.reset();
    problem_ = failure.reason;
    // Compares with the last reported text, so a disk that stays full for 600 frames gives one
    // line, while a different error gives a new one.
    if (failure.text != last_error_)
        report("preferences: could not save (" + failure.text + "); progress is not being saved: " + failure.reason +
               "; trying again every frame");
    last_error_ = failure.text;
}

// The early exits come in a fixed order: no changes, a memory store, a file that must not be
// written. Since a commit without changes returns at once, problem_ stays set until changes have
// really been written.
void Prefs::commit() {
    if (pending_.empty() && !cleared_) return;
    if (file_.empty()) {
        // A store kept in memory on purpose.
        pending_.clear();
        cleared_ = false;
        return;
    }
    // A file that could not be read is never written over (problem_ says why).
    if (!loaded_) return;
    Failure failure;
    if (!db_ && !attach(failure)) return saving_failed(failure);
    if (!write_pending(failure)) return saving_failed(failure);
    // Reported before pending_ and cleared_ are reset, because unsaved_changes() counts from them.
    if (!problem_.empty())
        report("preferences: saving works again; " + std::to_string(unsaved_changes()) + " changes written to " +
               file_.string());
    problem_.clear();
    last_error_.clear();
    pending_.clear();
    cleared_ = false;
    ++commits_;
}

// Copies the in-memory values, including changes not yet written; deleted keys are already gone
// from values_.
std::map<std::string, Prefs::Stored> Prefs::snapshot() const {
    std::map<std::string, Stored> out;
    for (auto& [k, v] : values_) out.emplace(k, v);
    return out;
}

}  // namespace engine
