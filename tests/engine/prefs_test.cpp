// The preference store: typed reads, round trips through the file, one transaction per frame,
// no I/O for a quiet frame, and damaged or unusable files handled without losing anything.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "tests/engine/prefs_fixture.hpp"

namespace {

using namespace engine;
using prefs_test::ScratchDir;
namespace fs = std::filesystem;

RuntimeConfig config_for(const fs::path& dir) {
    RuntimeConfig cfg;
    cfg.data_dir = dir;
    cfg.log_echo = false;
    return cfg;
}

// The damaged files moved aside in `dir` (their journals apart).
std::vector<fs::path> set_aside_files(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path());
    }
    return out;
}

// Each key holds one type; every read under each type must give the value or the default, in
// memory and again after the file is reopened (so the stored type survives too).
TEST(Prefs, AReadUnderAnotherTypeGivesTheDefaultBeforeAndAfterReopening) {
    ScratchDir dir;
    struct Case {
        const char* key;
        Prefs::Type type;
        int as_int;
        float as_float;
        const char* as_string;
    };
    const Case cases[] = {
        {"coins", Prefs::Type::integer, 120, -1.5f, "fallback"},
        {"volume", Prefs::Type::real, -1, 0.25f, "fallback"},
        {"name", Prefs::Type::string, -1, -1.5f, "Ana"},
        {"retyped", Prefs::Type::string, -1, -1.5f, "now text"},  // was an int first
        {"zero", Prefs::Type::integer, 0, -1.5f, "fallback"},     // a stored 0 is not "missing"
        {"empty", Prefs::Type::string, -1, -1.5f, ""},
        {"missing", Prefs::Type::none, -1, -1.5f, "fallback"},
    };
    auto check = [&](const Prefs& p, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(when) + " key " + c.key);
            EXPECT_EQ(p.type_of(c.key), c.type);
            EXPECT_EQ(p.has(c.key), c.type != Prefs::Type::none);
            EXPECT_EQ(p.get_int(c.key, -1), c.as_int);
            EXPECT_EQ(p.get_float(c.key, -1.5f), c.as_float);
            EXPECT_EQ(p.get_string(c.key, "fallback"), c.as_string);
        }
    };
    {
        Runtime rt(config_for(dir.path()));
        Prefs& p = rt.prefs();
        p.set_int("coins", 120);
        p.set_float("volume", 0.25f);
        p.set_string("name", "Ana");
        p.set_int("retyped", 7);
        rt.frame(1.0 / 60);
        p.set_string("retyped", "now text");
        p.set_int("zero", 0);
        p.set_string("empty", "");
        check(p, "in memory");
        rt.frame(1.0 / 60);
    }
    Runtime rt(config_for(dir.path()));
    check(rt.prefs(), "reopened");
}

TEST(Prefs, ChangesOfAFrameAreOneTransactionAndAQuietFrameWritesNothing) {
    ScratchDir dir;
    {
        Runtime rt(config_for(dir.path()));
        Prefs& p = rt.prefs();
        const auto before = p.commit_count();
        p.set_int("a", 1);
        p.set_int("b", 2);
        p.set_string("gone", "soon");
        p.set_string("never", "stored");
        p.delete_key("never");  // set and deleted within one frame
        p.delete_key("not there");
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.commit_count(), before + 1);
        EXPECT_FALSE(p.has_pending_changes());

        p.delete_key("gone");
        EXPECT_FALSE(p.has("gone"));
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.commit_count(), before + 2);

        // Reads and deletes of absent keys are no changes: no transaction, the log file does not grow.
        const fs::path wal = dir.store().string() + "-wal";
        ASSERT_TRUE(fs::exists(wal));
        const auto wal_size = fs::file_size(wal);
        const auto main_size = fs::file_size(dir.store());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(p.get_int("a"), 1);
            p.delete_key("gone");
            rt.frame(1.0 / 60);
        }
        EXPECT_EQ(p.commit_count(), before + 2);
        EXPECT_EQ(fs::file_size(wal), wal_size);
        EXPECT_EQ(fs::file_size(dir.store()), main_size);

        p.set_int("b", 3);  // left for the commit on quit
    }
    Runtime rt(config_for(dir.path()));
    Prefs& p = rt.prefs();
    EXPECT_EQ(p.get_int("a"), 1);
    EXPECT_EQ(p.get_int("b"), 3);
    EXPECT_FALSE(p.has("gone"));
    EXPECT_FALSE(p.has("never"));
}

TEST(Prefs, DeleteAllThenNewKeysInTheSameFrameKeepsOnlyTheNewKeys) {
    ScratchDir dir;
    {
        Runtime rt(config_for(dir.path()));
        Prefs& p = rt.prefs();
        p.set_int("old1", 1);
        p.set_string("old2", "x");
        rt.frame(1.0 / 60);
        p.delete_all();
        EXPECT_FALSE(p.has("old1"));
        p.set_int("fresh", 5);
        rt.frame(1.0 / 60);
    }
    Runtime rt(config_for(dir.path()));
    auto snap = rt.prefs().snapshot();
    ASSERT_EQ(snap.size(), 1u);
    EXPECT_EQ(rt.prefs().get_int("fresh"), 5);
}

// A file that is not a store, or a store cut short, is moved aside byte for byte with a message
// on stderr, and a working store begins in its place.
TEST(Prefs, ADamagedFileIsSetAsideIntactAndAFreshStoreBegins) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& store);
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& store) {
             std::mt19937 rng(7);
             std::string bytes(64 * 1024, '\0');
             for (char& b : bytes) b = char(rng());
             prefs_test::write_bytes(store, bytes);
         }},
        {"truncated store",
         [](const fs::path& store) {
             {
                 Prefs p;
                 ASSERT_EQ(p.open_file(store), "");
                 for (int i = 0; i < 400; ++i) p.set_string("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
                 p.commit();
             }  // closing folds the log into the main file
             ASSERT_FALSE(fs::exists(store.string() + "-wal"));
             fs::resize_file(store, fs::file_size(store) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.damage(dir.store());
        const std::string damaged = prefs_test::read_bytes(dir.store());
        {
            testing::internal::CaptureStderr();
            Runtime rt(config_for(dir.path()));
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
            EXPECT_NE(err.find("moved it to"), std::string::npos) << err;
            EXPECT_NE(err.find("started a fresh store"), std::string::npos) << err;
            EXPECT_TRUE(rt.log().contains("moved it to"));
            EXPECT_TRUE(rt.prefs().snapshot().empty());
            rt.prefs().set_int("after", 9);
            rt.frame(1.0 / 60);
        }
        auto aside = set_aside_files(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(prefs_test::read_bytes(aside[0]), damaged);
        {
            Runtime rt(config_for(dir.path()));
            EXPECT_EQ(rt.prefs().get_int("after"), 9);
        }
        EXPECT_EQ(prefs_test::integrity_check(dir.store()), "ok");
    }
}

TEST(Prefs, EachDamagedFileIsKeptEvenWhenTwoAreSetAsideInOneSecond) {
    ScratchDir dir;
    const std::string first(500, 'x'), second(700, 'y');
    for (const std::string& bytes : {first, second}) {
        prefs_test::write_bytes(dir.store(), bytes);
        testing::internal::CaptureStderr();
        { Runtime rt(config_for(dir.path())); }
        testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> kept;
    for (auto& f : set_aside_files(dir.path())) kept.push_back(prefs_test::read_bytes(f));
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0] == first && kept[1] == second);
}

// A data folder that cannot hold the file: a message, and the game runs on with the store in
// memory, the changes kept as unsaved and the reason at hand for the notice.
TEST(Prefs, AnUnusableDataFolderKeepsTheStoreInMemory) {
    ScratchDir scratch;
    prefs_test::write_bytes(scratch.path() / "a-file", "not a folder");
    std::vector<fs::path> folders{scratch.path() / "a-file" / "data"};
    if (geteuid() != 0) {  // permissions do not hold back root
        fs::create_directory(scratch.path() / "read-only");
        fs::permissions(scratch.path() / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back(scratch.path() / "read-only");
    }
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        testing::internal::CaptureStderr();
        Runtime rt(config_for(folder));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("keeping preferences in memory"), std::string::npos) << err;
        Prefs& p = rt.prefs();
        p.set_int("coins", 3);
        p.set_string("name", "Ana");
        rt.frame(1.0 / 60);
        rt.frame(1.0 / 60);
        EXPECT_EQ(p.get_int("coins"), 3);
        EXPECT_EQ(p.get_string("name"), "Ana");
        EXPECT_EQ(p.unsaved_changes(), 2u);
        EXPECT_NE(p.saving_problem().find("cannot be"), std::string::npos) << p.saving_problem();
    }
    EXPECT_EQ(prefs_test::read_bytes(scratch.path() / "a-file"), "not a folder");
}

// Runs SQL on a file through SQLite itself, as another program (or a hand edit) would.
void write_database(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A sound database that is not shaped like the store is set aside like a damaged file.
TEST(Prefs, ADatabaseOfAnotherShapeIsSetAsideAndAFreshStoreBegins) {
    const char* shapes[] = {
        "CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('coins', '5')",
        "CREATE TABLE prefs(key TEXT, type INTEGER, value); INSERT INTO prefs VALUES('coins', 1, 5)",  // no key
        "CREATE VIEW prefs AS SELECT 'coins' AS key, 1 AS type, 5 AS value",
    };
    for (const char* sql : shapes) {
        SCOPED_TRACE(sql);
        ScratchDir dir;
        write_database(dir.store(), sql);
        {
            testing::internal::CaptureStderr();
            Runtime rt(config_for(dir.path()));
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find("started a fresh store"), std::string::npos) << err;
            EXPECT_FALSE(rt.prefs().has("coins"));
            rt.prefs().set_int("coins", 7);
            rt.frame(1.0 / 60);
        }
        EXPECT_EQ(set_aside_files(dir.path()).size(), 1u);
        Runtime rt(config_for(dir.path()));
        EXPECT_EQ(rt.prefs().get_int("coins"), 7);
    }
}

// Rows whose value does not fit their type read as missing; the rest of the store is kept and
// the key can be written again.
TEST(Prefs, RowsWhoseValueDoesNotFitTheirTypeReadAsMissing) {
    ScratchDir dir;
    {
        Runtime rt(config_for(dir.path()));
        rt.prefs().set_int("kept", 5);
        rt.prefs().set_string("name", "Ana");
    }
    write_database(dir.store(),
                   "INSERT INTO prefs VALUES('wide', 1, 8589934593);"  // more than 32 bits
                   "INSERT INTO prefs VALUES('int_text', 1, 'abc');"
                   "INSERT INTO prefs VALUES('int_real', 1, 2.5);"
                   "INSERT INTO prefs VALUES('huge', 2, 1e300);"
                   "INSERT INTO prefs VALUES('float_text', 2, 'x');"
                   "INSERT INTO prefs VALUES('blob', 3, x'00ff');"
                   "INSERT INTO prefs VALUES('null', 3, NULL);"
                   "INSERT INTO prefs VALUES('unknown', 9, 1);"
                   "INSERT INTO prefs VALUES('whole_float', 2, 3);");
    Runtime rt(config_for(dir.path()));
    Prefs& p = rt.prefs();
    for (const char* key : {"wide", "int_text", "int_real", "huge", "float_text", "blob", "null", "unknown"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(p.has(key));
        EXPECT_EQ(p.get_int(key, -1), -1);
        EXPECT_EQ(p.get_float(key, -1.5f), -1.5f);
        EXPECT_EQ(p.get_string(key, "fallback"), "fallback");
    }
    EXPECT_EQ(p.get_int("kept"), 5);
    EXPECT_EQ(p.get_string("name"), "Ana");
    EXPECT_EQ(p.get_float("whole_float"), 3.0f);  // SQLite may keep a whole float as an integer
    p.set_int("wide", 2);
    rt.frame(1.0 / 60);
    EXPECT_EQ(set_aside_files(dir.path()).size(), 0u);
    rt.shutdown();
    rt.prefs().open_memory();  // lets the file go
    EXPECT_EQ(prefs_test::integrity_check(dir.store()), "ok");
}

}  // namespace
