// One game per data folder, with the real executable: a second game on a folder in use says so
// in one line naming the folder and exits 2 without touching the saved game; a game killed on
// the spot leaves no lock behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data_folder.hpp"

namespace {

namespace fs = std::filesystem;

class LockScratch {
public:
    LockScratch() {
        std::string pattern = (fs::temp_directory_path() / "ws-lock-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~LockScratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Game {
    pid_t pid = -1;
    int out = -1;  // the game's stdout
    int err = -1;  // the game's stderr
};

// Starts the game headless on `data` with the autoplay bot for `levels` levels.
Game start_game(const fs::path& data, int levels) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) std::abort();
    Game g;
    g.pid = fork();
    if (g.pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        const std::string n = std::to_string(levels);
        execl(WS_GAME_EXE, WS_GAME_EXE, "--headless", "--autoplay", n.c_str(), "--data-dir", data.c_str(), "--seed", "1",
              "--setting", "publisher.site_root_override=http://127.0.0.1:1/", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    g.out = out[0];
    g.err = err[0];
    return g;
}

std::string read_all(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(fd);
    return text;
}

// Reads stdout until a line starting with `prefix` has come.
bool wait_for_line(int fd, const std::string& prefix) {
    std::string text;
    char c;
    while (read(fd, &c, 1) == 1) {
        if (c != '\n') {
            text.push_back(c);
            continue;
        }
        if (text.rfind(prefix, 0) == 0) return true;
        text.clear();
    }
    return false;
}

struct Ended {
    int code = -1;
    std::string err;
};

Ended finish(Game& g) {
    Ended e;
    e.err = read_all(g.err);
    read_all(g.out);
    int status = 0;
    waitpid(g.pid, &status, 0);
    e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return e;
}

std::size_t set_aside_count(const fs::path& dir) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged") != std::string::npos;
    return n;
}

TEST(DataFolderLock, AGameOnAFolderAnotherProcessHoldsExitsTwoInOneLineNamingIt) {
    LockScratch dir;
    {
        engine::DataFolderLock held;
        ASSERT_EQ(held.acquire(dir.path()), engine::DataFolderLock::Outcome::held);
        Game g = start_game(dir.path(), 1);
        Ended e = finish(g);
        EXPECT_EQ(e.code, 2);
        EXPECT_EQ(e.err, "waveshooter: the data folder " + dir.path().string() + " is in use by another game\n");
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite"));
    }
    Game g = start_game(dir.path(), 1);
    EXPECT_EQ(finish(g).code, 0);
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite"));
}

// A second game while the first plays; then the first is killed and a third plays at once.
TEST(DataFolderLock, TwoGamesAtOnceAndAKilledGameLeavesNoLock) {
    LockScratch dir;
    Game first = start_game(dir.path(), 10000);
    ASSERT_TRUE(wait_for_line(first.out, "map 0 level 1 ")) << "the first game did not start playing";
    Game second = start_game(dir.path(), 1);
    Ended e = finish(second);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.err, "waveshooter: the data folder " + dir.path().string() + " is in use by another game\n");

    ASSERT_EQ(kill(first.pid, SIGKILL), 0);
    finish(first);
    Game third = start_game(dir.path(), 1);
    Ended after = finish(third);
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(set_aside_count(dir.path()), 0u);
}

// Started together, one game plays and the other is turned away (or both play, one after the
// other); the store is never set aside.
TEST(DataFolderLock, GamesStartedTogetherNeverSetTheStoreAside) {
    LockScratch dir;
    for (int pair = 0; pair < 10; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        Game a = start_game(dir.path(), 1);
        Game b = start_game(dir.path(), 1);
        Ended ea = finish(a), eb = finish(b);
        EXPECT_TRUE(ea.code == 0 || ea.code == 2) << ea.err;
        EXPECT_TRUE(eb.code == 0 || eb.code == 2) << eb.err;
        EXPECT_TRUE(ea.code == 0 || eb.code == 0);
        EXPECT_EQ(ea.err.find("could not be read"), std::string::npos) << ea.err;
        EXPECT_EQ(eb.err.find("could not be read"), std::string::npos) << eb.err;
    }
    EXPECT_EQ(set_aside_count(dir.path()), 0u);
}

}  // namespace
