// The files the game keeps in its data folder: replaced whole through a private temporary file,
// never written through a link planted in the folder, and a failing disk leaves the old file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/data_folder.hpp"
#include "tests/engine/prefs_fixture.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

mode_t data_folder_mode(const fs::path& f) {
    struct stat st {};
    return ::lstat(f.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::size_t data_folder_entries(const fs::path& dir) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += !e.path().filename().string().empty();
    return n;
}

TEST(DataFolder, AFileIsReplacedWholeAndPrivatelyWithNoTemporaryLeftBehind) {
    prefs_test::ScratchDir dir;
    const fs::path f = dir.path() / "purchases.json";
    const mode_t old_mask = ::umask(0);
    EXPECT_EQ(replace_file(f, "first"), "");
    EXPECT_EQ(replace_file(f, "second, longer"), "");
    ::umask(old_mask);
    EXPECT_EQ(prefs_test::read_bytes(f), "second, longer");
    EXPECT_EQ(data_folder_mode(f) & 0777, 0600u);
    EXPECT_EQ(data_folder_entries(dir.path()), 1u);

    disk_faults::Scope full(ENOSPC);
    EXPECT_EQ(replace_file(f, "third"), "disk full");
    EXPECT_EQ(append_to_file(f, "more"), "disk full");
    EXPECT_EQ(prefs_test::read_bytes(f), "second, longer");
    EXPECT_EQ(data_folder_entries(dir.path()), 1u);
}

// A link planted under the file's name or under the old fixed temporary name is never written
// through: the file outside stays as it was.
TEST(DataFolder, APlantedLinkIsNeverFollowed) {
    prefs_test::ScratchDir dir;
    const fs::path outside = dir.path() / "outside";
    prefs_test::write_bytes(outside, "precious");
    const fs::path f = dir.path() / "remote_config.json";
    fs::create_symlink(outside, f.string() + ".tmp");
    EXPECT_EQ(replace_file(f, "{}"), "");
    EXPECT_EQ(prefs_test::read_bytes(outside), "precious");
    EXPECT_EQ(prefs_test::read_bytes(f), "{}");

    const fs::path g = dir.path() / "analytics.jsonl";
    fs::create_symlink(outside, g);
    EXPECT_NE(append_to_file(g, "line\n"), "");
    EXPECT_EQ(prefs_test::read_bytes(outside), "precious");
    EXPECT_EQ(replace_file(g, "new"), "");  // the link itself is replaced, not its target
    EXPECT_TRUE(S_ISREG(data_folder_mode(g)));
    EXPECT_EQ(prefs_test::read_bytes(outside), "precious");
}

TEST(DataFolder, TheFolderIsCreatedPrivate) {
    prefs_test::ScratchDir dir;
    const fs::path d = dir.path() / "a" / "b" / "waveshooter";
    EXPECT_EQ(create_private_folder(d), "");
    EXPECT_EQ(data_folder_mode(d) & 0777, 0700u);
    EXPECT_EQ(create_private_folder(d), "");  // already there
    prefs_test::write_bytes(dir.path() / "file", "x");
    EXPECT_NE(create_private_folder(dir.path() / "file" / "below"), "");
}

// Set aside twice within a second: both copies are kept, with their companions, under names of
// their own; beyond the newest `keep` the oldest go.
TEST(DataFolder, SetAsideNamesAreUniqueAndTheNewestAreKept) {
    prefs_test::ScratchDir dir;
    const fs::path f = dir.path() / "purchases.json";
    std::vector<fs::path> made;
    for (int i = 0; i < 4; ++i) {
        prefs_test::write_bytes(f, "copy " + std::to_string(i));
        prefs_test::write_bytes(f.string() + "-wal", "log " + std::to_string(i));
        SetAside a = set_aside(f, {"-wal"}, 2);
        ASSERT_FALSE(a.moved_to.empty()) << a.error;
        EXPECT_EQ(a.moved_to.filename().string().rfind("purchases.json.damaged-", 0), 0u);
        made.push_back(a.moved_to);
    }
    EXPECT_FALSE(fs::exists(f));
    EXPECT_FALSE(fs::exists(made[0]));
    EXPECT_FALSE(fs::exists(made[1].string() + "-wal"));
    EXPECT_EQ(prefs_test::read_bytes(made[2]), "copy 2");
    EXPECT_EQ(prefs_test::read_bytes(made[3]), "copy 3");
    EXPECT_EQ(prefs_test::read_bytes(made[3].string() + "-wal"), "log 3");
    EXPECT_EQ(data_folder_entries(dir.path()), 4u);
}

}  // namespace
