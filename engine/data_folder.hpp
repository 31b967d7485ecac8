#pragma once
// The data folder of the saved game and the files the game keeps in it.
//
// - The folder is created 0700 and every file in it 0600: the saved game is the player's alone.
// - A file is replaced whole: written to a temporary file beside it that is created exclusively
//   (never through a link planted under its name), flushed to the disk, then renamed into
//   place, so a crash leaves the old file or the new one and never half of one.
// - A damaged file is set aside under a name no other copy has ("prefs.sqlite.damaged-DATE-TIME",
//   "-2", "-3", ... within one second); the last few copies are kept, older ones removed.
// - One game at a time plays on a folder: an advisory lock, held for the whole run, that the
//   system lets go when the game ends in any way (a killed game does not block the next).
// - Tests stand in for a full or failing disk with the write fault hook: every write of the
//   saved game (the preference store, the purchase record, analytics, the cached configuration)
//   asks it first and fails with the errno it returns.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Creates `dir` and any missing parents; the folder itself is created 0700 (an existing one is
// left as it is). Empty on success, else the reason.
std::string create_private_folder(const std::filesystem::path& dir);

// Creates `file` empty with mode 0600 when it does not exist (never through a link). Empty on
// success or when it exists, else the reason.
std::string create_private_file(const std::filesystem::path& file);

// Replaces `file` with `bytes` (see above). Empty on success, else the reason ("disk full").
std::string replace_file(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to `file`, creating it 0600 when missing (never through a link). A write that
// fails part way is cut back, so the file never ends in half a record. Empty on success, else
// the reason.
std::string append_to_file(const std::filesystem::path& file, std::string_view bytes);

// A short reason for a failed system call: "disk full" for ENOSPC, else the system's text.
std::string reason_of(int error_number);

struct SetAside {
    std::filesystem::path moved_to;  // empty when the file could not be moved
    std::string error;  // why not
};
// Moves `file` (with its companions, `file` + each suffix, where they exist) to a fresh
// "<file>.damaged-YYYYMMDD-HHMMSS[-N]" and removes the older copies of `file` beyond the
// newest `keep`.
SetAside set_aside(const std::filesystem::path& file, std::initializer_list<const char*> companions = {}, int keep = 3);
inline constexpr int kept_set_aside_copies = 3;

// The lock of a data folder, held by the running game.
class DataFolderLock {
public:
    enum class Outcome { held, in_use, unavailable };

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `dir` without waiting. in_use: another game holds it; unavailable: the
    // lock file cannot be made (a full or read-only disk), which does not stop a game. message()
    // says which in one line naming the folder.
    Outcome acquire(const std::filesystem::path& dir);
    const std::string& message() const { return message_; }
    void release();
    bool held() const { return fd_ >= 0; }
    static constexpr const char* file_name = "game.lock";

private:
    int fd_ = -1;
    std::string message_;
};

namespace disk_faults {
// Returns the errno a write to `file` fails with (ENOSPC, EIO), or 0 to let it through.
using Hook = std::function<int(const std::filesystem::path& file)>;
// Installs the hook (an empty one lets every write through). It is not process state that a
// runtime resets: a test sets it before the runtime starts and clears it when done.
void set(Hook hook);
// The errno a write to `file` should fail with now, 0 when none.
int check(const std::filesystem::path& file);
// Makes every write fail with `error_number` while it lives (0: writes work).
class Scope {
public:
    explicit Scope(Hook hook) { set(std::move(hook)); }
    explicit Scope(int error_number);
    ~Scope() { set({}); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};
}  // namespace disk_faults

}  // namespace engine
