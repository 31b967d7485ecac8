// The preference store under a full disk, failing writes and a store another program holds
// locked: the file is never set aside for these, nothing committed is lost or lowered, the
// reason is at hand for the notice, and changes are written as soon as writing works again.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/data_folder.hpp"
#include "engine/runtime.hpp"
#include "tests/engine/prefs_fixture.hpp"

namespace {

using namespace engine;
using prefs_test::ScratchDir;
namespace fs = std::filesystem;

RuntimeConfig faults_config(const fs::path& dir, double lock_wait = 30) {
    RuntimeConfig cfg;
    cfg.data_dir = dir;
    cfg.log_echo = false;
    cfg.prefs_lock_wait_seconds = lock_wait;
    return cfg;
}

std::size_t faults_aside_count(const fs::path& dir) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

std::size_t faults_lines_with(const engine::Log& log, const std::string& text) {
    std::size_t n = 0;
    for (auto& l : log.lines()) n += l.find(text) != std::string::npos;
    return n;
}

// A store from an earlier run: 1380 coins and a name.
void faults_earlier_run(const fs::path& dir) {
    Runtime rt(faults_config(dir));
    rt.prefs().set_int("total_coins", 1380);
    rt.prefs().set_string("name", "Ana");
}

// Writes fail while the disk is full (or failing) and the changes wait in memory; the first
// commit after it works again writes them all, and the log says so once each way.
TEST(PrefsFaults, AFullOrFailingDiskDuringPlayKeepsChangesUntilWritingWorksAgain) {
    struct Case {
        int error_number;
        const char* reason;
    } cases[] = {{ENOSPC, "disk full"}, {EIO, "disk error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ScratchDir dir;
        faults_earlier_run(dir.path());
        {
            testing::internal::CaptureStderr();
            Runtime rt(faults_config(dir.path()));
            Prefs& p = rt.prefs();
            ASSERT_EQ(p.saving_problem(), "");
            {
                disk_faults::Scope full(c.error_number);
                for (int frame = 0; frame < 100; ++frame) {
                    p.set_int("total_coins", 1380 + frame);
                    p.set_int("level_" + std::to_string(frame % 5), frame);
                    rt.frame(1.0 / 60);
                }
                EXPECT_EQ(p.saving_problem().rfind(c.reason, 0), 0u) << p.saving_problem();
                EXPECT_EQ(p.unsaved_changes(), 6u);
                EXPECT_EQ(faults_lines_with(rt.log(), "could not save"), 1u);
            }
            rt.frame(1.0 / 60);
            EXPECT_EQ(p.saving_problem(), "");
            EXPECT_FALSE(p.has_pending_changes());
            EXPECT_EQ(faults_lines_with(rt.log(), "saving works again; 6 changes written"), 1u);
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("saving works again"), std::string::npos) << err;
        }
        EXPECT_EQ(faults_aside_count(dir.path()), 0u);
        EXPECT_EQ(prefs_test::integrity_check(dir.store()), "ok");
        Runtime rt(faults_config(dir.path()));
        EXPECT_EQ(rt.prefs().get_int("total_coins"), 1479);
        EXPECT_EQ(rt.prefs().get_int("level_4"), 99);
        EXPECT_EQ(rt.prefs().get_string("name"), "Ana");
    }
}

// The disk gives out in the middle of a transaction: what was committed before stays whole.
TEST(PrefsFaults, AWriteFailingPartWayThroughACommitLeavesTheLastCommittedFrame) {
    ScratchDir dir;
    faults_earlier_run(dir.path());
    {
        Runtime rt(faults_config(dir.path()));
        Prefs& p = rt.prefs();
        for (int i = 0; i < 200; ++i) p.set_string("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
        int writes = 0;
        disk_faults::Scope failing([&](const fs::path&) { return ++writes > 3 ? ENOSPC : 0; });
        p.set_int("total_coins", 10);  // in the same failed transaction
        rt.frame(1.0 / 60);
        EXPECT_GT(writes, 3);
        EXPECT_EQ(p.saving_problem(), "disk full");
        p.open_memory();  // the run ends with the disk still full
    }
    EXPECT_EQ(prefs_test::integrity_check(dir.store()), "ok");
    Runtime rt(faults_config(dir.path()));
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1380);
    EXPECT_FALSE(rt.prefs().has("key0"));
    EXPECT_EQ(faults_aside_count(dir.path()), 0u);
}

// A start on a full disk reads the store, keeps it where it is and saves once there is room.
TEST(PrefsFaults, AFullDiskAtStartIsNotDamage) {
    ScratchDir dir;
    faults_earlier_run(dir.path());
    {
        disk_faults::Scope full(ENOSPC);
        testing::internal::CaptureStderr();
        Runtime rt(faults_config(dir.path()));
        const std::string err = testing::internal::GetCapturedStderr();
        Prefs& p = rt.prefs();
        EXPECT_EQ(p.get_int("total_coins"), 1380) << err;
        p.set_int("total_coins", 1400);
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.saving_problem(), "disk full");
        EXPECT_EQ(p.unsaved_changes(), 1u);
        EXPECT_EQ(faults_aside_count(dir.path()), 0u);
        disk_faults::set({});
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.saving_problem(), "");
        EXPECT_TRUE(rt.log().contains("saving works again"));
    }
    Runtime rt(faults_config(dir.path()));
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1400);
}

// The same on a real file system that is full, where one can be mounted (root, outside CI).
TEST(PrefsFaults, AReallyFullFileSystemKeepsTheStoreAndSavesOnceThereIsRoom) {
    ScratchDir dir;
    const fs::path mnt = dir.path() / "small";
    fs::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno) << ")";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const fs::path data = mnt / "data";
    faults_earlier_run(data);
    // Fill every last block.
    const fs::path filler = mnt / "filler";
    {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    {
        testing::internal::CaptureStderr();
        Runtime rt(faults_config(data));
        const std::string err = testing::internal::GetCapturedStderr();
        Prefs& p = rt.prefs();
        EXPECT_EQ(p.get_int("total_coins"), 1380) << err;
        EXPECT_EQ(faults_aside_count(data), 0u) << err;
        for (int i = 0; i < 25; ++i) p.set_string("big" + std::to_string(i), std::string(4000, 'z'));
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.saving_problem(), "disk full") << err;
        fs::remove(filler);
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.saving_problem(), "");
    }
    EXPECT_EQ(prefs_test::integrity_check(data / "prefs.sqlite"), "ok");
    Runtime rt(faults_config(data));
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1380);
    EXPECT_EQ(rt.prefs().get_string("big24"), std::string(4000, 'z'));
}

// Another program holds the store in a write transaction. Returns its process; it writes its
// byte to `ready` once it holds the lock and lets go `hold_ms` later (or when `release` is
// written to, for hold_ms < 0), committing "total_coins" = 1500.
pid_t faults_other_program(const fs::path& store, int hold_ms, int& ready_fd, int& release_fd) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        close(release[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) _exit(3);
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 1500 WHERE key = 'total_coins'", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            _exit(4);
        char b = 1;
        if (write(ready[1], &b, 1) != 1) _exit(5);
        if (hold_ms >= 0) usleep(useconds_t(hold_ms) * 1000);
        else if (read(release[0], &b, 1) != 1) _exit(6);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(7);
        sqlite3_close(db);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    ready_fd = ready[0];
    release_fd = release[1];
    return pid;
}

int faults_wait_exit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Held for a while: the start waits, says so, and then reads what the other program committed.
TEST(PrefsFaults, AStoreLockedByAnotherProgramIsWaitedForNotSetAside) {
    ScratchDir dir;
    faults_earlier_run(dir.path());
    int ready = -1, release = -1;
    const pid_t other = faults_other_program(dir.store(), 700, ready, release);
    ASSERT_GT(other, 0);
    char b = 0;
    ASSERT_EQ(read(ready, &b, 1), 1);
    const auto began = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    {
        Runtime rt(faults_config(dir.path()));
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_GT(waited, 0.3);
        EXPECT_NE(err.find("is in use by another program"), std::string::npos) << err;
        EXPECT_NE(err.find("waiting for it"), std::string::npos) << err;
        EXPECT_NE(err.find("is free again"), std::string::npos) << err;
        EXPECT_EQ(rt.prefs().get_int("total_coins"), 1500);
        EXPECT_EQ(rt.prefs().saving_problem(), "");
        rt.prefs().set_int("total_coins", 1600);
    }
    EXPECT_EQ(faults_wait_exit(other), 0);
    close(ready);
    close(release);
    EXPECT_EQ(faults_aside_count(dir.path()), 0u);
    Runtime rt(faults_config(dir.path()));
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1600);
}

// Held past the wait: the game plays on without saving and never writes over the file it could
// not read, even once the lock is gone, so the other program's coins are not lowered.
TEST(PrefsFaults, AStoreLockedPastTheWaitIsNeverWrittenOver) {
    ScratchDir dir;
    faults_earlier_run(dir.path());
    int ready = -1, release = -1;
    const pid_t other = faults_other_program(dir.store(), -1, ready, release);
    ASSERT_GT(other, 0);
    char b = 0;
    ASSERT_EQ(read(ready, &b, 1), 1);
    {
        testing::internal::CaptureStderr();
        Runtime rt(faults_config(dir.path(), 0.2));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("playing on without saving"), std::string::npos) << err;
        Prefs& p = rt.prefs();
        EXPECT_EQ(p.saving_problem(), "saved game in use by another program");
        p.set_int("total_coins", 10);  // a first-run default, as the start-up scene would write
        rt.frame(1.0 / 60);
        ASSERT_EQ(write(release, &b, 1), 1);
        EXPECT_EQ(faults_wait_exit(other), 0);
        for (int i = 0; i < 5; ++i) rt.frame(1.0 / 60);
        EXPECT_EQ(p.unsaved_changes(), 1u);
        EXPECT_FALSE(p.saving_problem().empty());
    }
    close(ready);
    close(release);
    EXPECT_EQ(faults_aside_count(dir.path()), 0u);
    Runtime rt(faults_config(dir.path()));
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 1500);
}

// Only real damage is set aside, and each copy keeps a name of its own; the newest few are kept.
TEST(PrefsFaults, SetAsideCopiesHaveUniqueNamesAndOnlyTheNewestFewAreKept) {
    ScratchDir dir;
    std::vector<std::string> messages;
    for (int i = 0; i < 5; ++i) {
        prefs_test::write_bytes(dir.store(), "damaged copy " + std::to_string(i) + std::string(600, '#'));
        testing::internal::CaptureStderr();
        {
            Runtime rt(faults_config(dir.path()));
            rt.prefs().set_int("round", i);
        }
        messages.push_back(testing::internal::GetCapturedStderr());
    }
    std::vector<fs::path> kept;
    for (auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            kept.push_back(e.path());
    }
    ASSERT_EQ(kept.size(), std::size_t(kept_set_aside_copies));
    std::vector<std::string> contents;
    for (auto& f : kept) contents.push_back(prefs_test::read_bytes(f).substr(0, 14));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged copy 2", "damaged copy 3", "damaged copy 4"}));
    // Each message names the copy it made, and that copy (for the last ones) is one of those kept.
    for (const fs::path& f : kept) {
        bool named = false;
        for (auto& m : messages) named = named || m.find("moved it to " + f.string()) != std::string::npos;
        EXPECT_TRUE(named) << f;
    }
}

// The data folder is made 0700 and the store and its log 0600, whatever the process's umask.
TEST(PrefsFaults, TheDataFolderAndTheStoreArePrivate) {
    ScratchDir dir;
    const fs::path data = dir.path() / "fresh" / "waveshooter";
    const mode_t old_mask = ::umask(0);
    {
        Runtime rt(faults_config(data));
        rt.prefs().set_int("a", 1);
        rt.frame(1.0 / 60);
        struct stat st {};
        ASSERT_EQ(::stat((data.string() + "/prefs.sqlite-wal").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ::umask(old_mask);
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((data / "prefs.sqlite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
