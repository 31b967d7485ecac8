/*
 * Creates, replaces, appends to and sets aside files, reporting failures as text, with an empty
 * string for success. Replacing and appending both ask the fault hook first and then share
 * write_all, but replacing goes through a temporary file and a rename, while appending works in
 * place and cuts back on failure. Setting aside reads its history from the file names in the
 * folder, so it keeps no state between calls. The folder lock stands apart: no file function
 * checks it, so holding it is up to the caller.
 */
#include "engine/data_folder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A local static is built on first use, so the hook can be set or asked even during static
// initialisation.
disk_faults::Hook& data_folder_hook() {
    static disk_faults::Hook hook;
    return hook;
}

// The stamp is local time at a fixed width of 15 characters. parse_aside depends on that width,
// and comparing two stamps as text compares their times.
std::string data_folder_stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// write() may take fewer bytes than asked, so the loop advances by what was taken. A call
// interrupted by a signal is retried; error is set only when the result is false.
bool write_all(int fd, std::string_view bytes, int& error) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// Flushing the folder makes a rename in it durable, which flushing the file alone does not. This
// is best effort: the new file is already in place, so a failure is not reported.
void sync_folder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The copy's place in time: its stamp and its number within that second (1 for none).
struct AsideName {
    std::string stamp;
    int number = 1;
    fs::path path;
};

// Splits what follows ".damaged-": "20240102-030405-2" gives that stamp and number 2, and without
// a suffix the number stays 1. A companion such as "20240102-030405-wal" is refused at its first
// letter, so it is not counted as a copy.
bool parse_aside(const std::string& rest, AsideName& out) {
    // "YYYYMMDD-HHMMSS" or "YYYYMMDD-HHMMSS-N"
    if (rest.size() < 15 || rest[8] != '-') return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && (rest[i] < '0' || rest[i] > '9')) return false;
    out.stamp = rest.substr(0, 15);
    if (rest.size() == 15) return true;
    // At most 25 characters leaves nine digits for the number, which cannot overflow an int.
    if (rest[15] != '-' || rest.size() == 16 || rest.size() > 25) return false;
    int n = 0;
    for (std::size_t i = 16; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        n = n * 10 + (rest[i] - '0');
    }
    out.number = n;
    return true;
}

}  // namespace

std::string reason_of(int error_number) {
    if (error_number == ENOSPC || error_number == EDQUOT) return "disk full";
    return std::strerror(error_number);
}

std::string create_private_folder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return {};
    const fs::path parent = dir.parent_path();
    // Missing parents get the default permissions; only the last folder is made with 0700.
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) return ec.message();
    }
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return reason_of(errno);
    return {};
}

std::string create_private_file(const fs::path& file) {
    // O_EXCL makes the existence test and the creation one step, so an existing file is neither
    // opened nor truncated.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno == EEXIST) return {};
    return reason_of(errno);
}

std::string replace_file(const fs::path& file, std::string_view bytes) {
    if (int e = disk_faults::check(file)) return reason_of(e);
    // mkostemp creates the file exclusively with mode 0600: a link planted under the name is
    // never followed, and another name is drawn instead.
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp writes the name it drew back into temp, which the rename and the unlink below rely
    // on. The file sits beside its target because rename() cannot cross file systems.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return reason_of(errno);
    int error = 0;
    bool ok = write_all(fd, bytes, error);
    // The data must reach the disk before the rename does, or a crash could leave the new name on
    // incomplete contents.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    // A close can report a late write error. It counts only if nothing failed earlier, so the
    // first error is the one returned.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return reason_of(error);
    }
    sync_folder(file.parent_path());
    return {};
}

std::string append_to_file(const fs::path& file, std::string_view bytes) {
    if (int e = disk_faults::check(file)) return reason_of(e);
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return reason_of(errno);
    // The size before the append is the point to cut back to: if 30 of 50 bytes reach a 100-byte
    // file, it is truncated to 100 again.
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    int error = 0;
    bool ok = write_all(fd, bytes, error);
    if (!ok && sized) {
        if (::ftruncate(fd, st.st_size) != 0) {
            // the reader skips a cut line; nothing more to do here
        }
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok ? std::string() : reason_of(error);
}

SetAside set_aside(const fs::path& file, std::initializer_list<const char*> companions, int keep) {
    SetAside out;
    const std::string base = file.filename().string() + ".damaged-";
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Run twice: before the move to choose a number, and after it so that the new copy counts
    // towards keep.
    auto list_copies = [&] {
        std::vector<AsideName> copies;
        std::error_code ec;
        // increment(ec) ends the loop on a read error, where ++ would throw.
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.rfind(base, 0) != 0) continue;
            AsideName a;
            if (!parse_aside(name.substr(base.size()), a)) continue;  // a companion, or not ours
            a.path = it->path();
            copies.push_back(std::move(a));
        }
        // Newest first.
        std::sort(copies.begin(), copies.end(), [](const AsideName& a, const AsideName& b) {
            return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
        });
        return copies;
    };

    // A copy of this second gets the next number after every copy of the same second, even one
    // removed since, so the order of the names is the order of the copies.
    const std::string stamp = data_folder_stamp();
    // If only "-2" and "-3" remain from this second, the new copy becomes "-4", not the free plain
    // name.
    int number = 1;
    for (const AsideName& a : list_copies())
        if (a.stamp == stamp) number = std::max(number, a.number + 1);
    std::error_code probe;
    fs::path aside;
    // Steps past names that the listing did not yield. symlink_status does not follow links, so
    // even a dangling link counts as taken.
    for (;; ++number) {
        aside = file;
        aside += ".damaged-" + stamp + (number > 1 ? "-" + std::to_string(number) : std::string());
        if (!fs::exists(fs::symlink_status(aside, probe))) break;
    }
    std::error_code ec;
    // The main file moves first; if that fails, the companions stay where they are, still matching
    // it.
    fs::rename(file, aside, ec);
    if (ec) {
        out.error = ec.message();
        return out;
    }
    out.moved_to = aside;
    for (const char* suffix : companions) {
        fs::path extra = file;
        extra += suffix;
        fs::path extra_aside = aside;
        extra_aside += suffix;
        std::error_code ignore;
        if (fs::exists(fs::symlink_status(extra, ignore))) fs::rename(extra, extra_aside, ignore);
    }

    // The newest `keep` copies stay; older ones go, with their companions.
    std::vector<AsideName> copies = list_copies();
    // With keep 3 and five copies, indices 3 and 4 are removed. A keep of zero or less still
    // leaves the newest.
    for (std::size_t i = std::size_t(std::max(keep, 1)); i < copies.size(); ++i) {
        std::error_code ignore;
        fs::remove(copies[i].path, ignore);
        for (const char* suffix : companions) {
            fs::path extra = copies[i].path;
            extra += suffix;
            fs::remove(extra, ignore);
        }
    }
    return out;
}

DataFolderLock::Outcome DataFolderLock::acquire(const fs::path& dir) {
    // A flock belongs to one opening of the file, so without this, acquiring the same folder again
    // would collide with this object's own lock.
    release();
    const fs::path file = dir / file_name;
    // O_CLOEXEC also keeps the descriptor out of programs started by the game, which could
    // otherwise hold the lock after it ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        message_ = "the data folder " + dir.string() + " cannot be locked (" + reason_of(errno) + ")";
        return Outcome::unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            message_ = "the data folder " + dir.string() + " is in use by another game";
            return Outcome::in_use;
        }
        message_ = "the data folder " + dir.string() + " cannot be locked (" + reason_of(error) + ")";
        return Outcome::unavailable;
    }
    fd_ = fd;
    message_.clear();
    return Outcome::held;
}

void DataFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing lets the lock go
    fd_ = -1;
}

namespace disk_faults {

void set(Hook hook) { data_folder_hook() = std::move(hook); }

int check(const fs::path& file) {
    const Hook& hook = data_folder_hook();
    return hook ? hook(file) : 0;
}

// Zero installs an empty hook, for which check() returns 0.
Scope::Scope(int error_number) {
    set(error_number ? Hook([error_number](const fs::path&) { return error_number; }) : Hook());
}

}  // namespace disk_faults

}  // namespace engine
