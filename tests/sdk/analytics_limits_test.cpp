// The analytics file and the in-memory lists under load and faults: the file is private and never written through a
// planted link, it rotates at its size, a disk that refuses writes keeps the events until it
// takes them again, and the lists of a long run keep a bounded tail.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/data_folder.hpp"
#include "engine/runtime.hpp"
#include "sdk/analytics.hpp"

namespace {

namespace fs = std::filesystem;

class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest() {
        std::string pattern = (fs::temp_directory_path() / "ws-analytics-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        rt.emplace(engine::RuntimeConfig{.data_dir = dir, .log_echo = false});
    }
    ~AnalyticsFileTest() override {
        rt.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::string read(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
    std::optional<engine::Runtime> rt;
};

TEST_F(AnalyticsFileTest, EventsArePrivateAndAFullDiskKeepsThemUntilItTakesThemAgain) {
    auto& a = sdk::analytics();
    a.custom_event("level_start", {{"level", 1}});
    a.flush();
    struct stat st {};
    ASSERT_EQ(::stat(a.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        engine::disk_faults::Scope full(ENOSPC);
        a.custom_event("level_end", {{"level", 1}});
        a.custom_event("level_start", {{"level", 2}});
        a.flush();
        a.flush();
        EXPECT_EQ(a.queued(), 2u);
        EXPECT_TRUE(rt->log().contains("analytics: cannot write " + a.file().string() + " (disk full)"));
    }
    a.flush();
    EXPECT_EQ(a.queued(), 0u);
    EXPECT_TRUE(rt->log().contains("can be written again; 2 events written"));
    std::size_t damaged = 9;
    auto back = sdk::Analytics::read_file(a.file(), &damaged);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(damaged, 0u);
    EXPECT_EQ(back[2].name, "level_start");
    EXPECT_EQ(back[2].params.at("level"), 2);
}

TEST_F(AnalyticsFileTest, APlantedLinkIsNotFollowed) {
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "precious";
    fs::create_symlink(outside, sdk::analytics().file());
    sdk::analytics().custom_event("level_start", {{"level", 1}});
    sdk::analytics().flush();
    EXPECT_EQ(read(outside), "precious");
    EXPECT_EQ(sdk::analytics().queued(), 1u);  // kept, not written anywhere else
}

TEST_F(AnalyticsFileTest, TheFileRotatesAtItsSizeAndTheListsKeepABoundedTail) {
    auto& a = sdk::analytics();
    const std::map<std::string, int> params{{"level", 7}, {"coins", 1380}, {"kills", 12}};
    const std::size_t events = 20000;  // about 1.6 MB of lines
    for (std::size_t i = 0; i < events; ++i) {
        a.custom_event("level_complete", params);
        if (i % 100 == 0) a.flush();
    }
    a.flush();
    EXPECT_EQ(a.recorded().size(), sdk::Analytics::kept_events);
    EXPECT_LE(fs::file_size(a.file()), sdk::Analytics::rotate_bytes);
    ASSERT_TRUE(fs::exists(a.rotated_file()));
    EXPECT_LE(fs::file_size(a.rotated_file()), sdk::Analytics::rotate_bytes);
    // Nothing is lost in the newest two files beyond what rotation dropped: every line reads.
    std::size_t damaged = 9;
    auto now = sdk::Analytics::read_file(a.file(), &damaged);
    EXPECT_EQ(damaged, 0u);
    auto before = sdk::Analytics::read_file(a.rotated_file(), &damaged);
    EXPECT_EQ(damaged, 0u);
    EXPECT_GT(now.size() + before.size(), std::size_t(sdk::Analytics::rotate_bytes / 100));

    for (std::size_t i = 0; i < 3 * engine::Log::kept_lines; ++i) rt->log().write("line " + std::to_string(i));
    EXPECT_GE(rt->log().lines().size(), engine::Log::kept_lines);
    EXPECT_LE(rt->log().lines().size(), 2 * engine::Log::kept_lines);
    EXPECT_EQ(rt->log().lines().back(), "line " + std::to_string(3 * engine::Log::kept_lines - 1));
    EXPECT_GE(rt->log().written(), 3 * engine::Log::kept_lines);
}

}  // namespace
