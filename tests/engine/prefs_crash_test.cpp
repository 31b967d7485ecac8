// The preference store survives the process being killed at any moment: a child process sets
// keys frame after frame and is killed with SIGKILL, twenty times over the same file. After each
// kill the file passes SQLite's integrity check and holds exactly one whole frame: the last one
// the child reported as committed, or the one after it if the kill came between its commit and
// its report. Never a mix of two frames, never an older one.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <random>
#include <string>

#include "engine/runtime.hpp"
#include "tests/engine/prefs_fixture.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kKeysPerType = 4;

std::string text_for(int frame, int i) {
    // Lengths vary, so rows move between pages as they grow and shrink.
    return "frame " + std::to_string(frame) + " key " + std::to_string(i) + std::string(std::size_t(frame * 7 + i) % 300, '#');
}

// Every key's value encodes the frame that wrote it; "odd" exists only after odd frames.
void write_frame(Prefs& p, int frame) {
    for (int i = 0; i < kKeysPerType; ++i) {
        p.set_int("int" + std::to_string(i), frame * kKeysPerType + i);
        p.set_float("float" + std::to_string(i), float(frame) + 0.25f * float(i));
        p.set_string("text" + std::to_string(i), text_for(frame, i));
    }
    if (frame % 2) p.set_int("odd", frame);
    else p.delete_key("odd");
    p.set_int("frame", frame);
}

// The frame the store holds, or -1 (with a test failure) when its keys disagree.
int frame_in(const Prefs& p) {
    if (!p.has("frame")) {
        EXPECT_TRUE(p.snapshot().empty()) << "keys without a frame number";
        return 0;
    }
    const int f = p.get_int("frame", -1);
    bool whole = p.snapshot().size() == std::size_t(3 * kKeysPerType + 1 + f % 2);
    for (int i = 0; i < kKeysPerType; ++i) {
        whole = whole && p.get_int("int" + std::to_string(i), -1) == f * kKeysPerType + i;
        whole = whole && p.get_float("float" + std::to_string(i), -1) == float(f) + 0.25f * float(i);
        whole = whole && p.get_string("text" + std::to_string(i)) == text_for(f, i);
    }
    whole = whole && (f % 2 ? p.get_int("odd", -1) == f : !p.has("odd"));
    EXPECT_TRUE(whole) << "the store mixes frames; frame key says " << f;
    return whole ? f : -1;
}

[[noreturn]] void child_main(const fs::path& dir, int report_fd) {
    RuntimeConfig cfg;
    cfg.data_dir = dir;
    cfg.log_echo = false;
    Runtime rt(cfg);
    Prefs& p = rt.prefs();
    for (int frame = p.get_int("frame", 0) + 1;; ++frame) {
        write_frame(p, frame);
        rt.frame(1.0 / 60);  // commits at the end of the frame
        const std::int32_t done = frame;
        if (write(report_fd, &done, sizeof done) != sizeof done) _exit(3);
    }
}

void spin_for(std::chrono::microseconds d) {
    const auto until = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Reads frame reports until at least `wanted` have arrived (0: none wanted), the pipe closes or 5 s pass.
int read_reports(int fd, int wanted, int& last) {
    int got = 0;
    std::int32_t buf[256];
    while (wanted == 0 || got < wanted) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, wanted == 0 ? 0 : 5000) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n / ssize_t(sizeof buf[0]); ++i) last = buf[i];
        got += int(n / ssize_t(sizeof buf[0]));
    }
    return got;
}

TEST(PrefsDurability, KilledTwentyTimesTheStoreKeepsEveryCommittedFrameWhole) {
    prefs_test::ScratchDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int stored = 0;  // the frame the file held after the previous kill
    int unreported = 0;  // kills that came between a commit and its report
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            child_main(dir.path(), fds[1]);
        }
        close(fds[1]);

        int last = stored;
        if (round % 4 == 0) {
            // Early: while the store opens and recovers what the last kill left behind.
            spin_for(std::chrono::microseconds(rng() % 3000));
        } else {
            // Mid-run: after some frames, at a random point of the following one.
            const int frames = 1 + int(rng() % 300);
            ASSERT_GE(read_reports(fds[0], frames, last), frames) << "the child stopped reporting";
            spin_for(std::chrono::microseconds(rng() % 200));
        }
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
        read_reports(fds[0], 0, last);
        close(fds[0]);

        if (!fs::exists(dir.store())) {  // killed before the store was created
            ASSERT_EQ(stored, 0);
            ASSERT_EQ(last, 0);
            continue;
        }
        ASSERT_EQ(prefs_test::integrity_check(dir.store()), "ok");
        Prefs p;
        ASSERT_EQ(p.open_file(dir.store()), "") << "the store was taken for damaged";
        const int now = frame_in(p);
        ASSERT_GE(now, 0);
        EXPECT_TRUE(now == last || now == last + 1) << "holds frame " << now << ", last reported " << last;
        unreported += now == last + 1;
        stored = now;
    }
    std::printf("20 kills: %d frames committed in all, %d kills between a commit and its report\n", stored, unreported);
}

}  // namespace
