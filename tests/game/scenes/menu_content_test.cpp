// The menu's content tables: the shipped ones read cleanly, and a table that breaks its format is
// refused with a message naming the table and the entry, whatever the fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/runtime.hpp"
#include "game/scenes/main_menu_scene.hpp"
#include "game/scenes/menu_content.hpp"

namespace {

// Reads a whole table from the source tree's content folder. A file that cannot be opened gives an
// empty string here, so the failure only shows in the caller's checks.
std::string read(const std::string& name) {
    std::ifstream in(std::filesystem::path(WS_SOURCE_DIR) / "content" / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` with its first `from` replaced by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // This has to be EXPECT, since ASSERT returns without a value and cannot be used in a function
    // that returns a string. The test therefore runs on, and the guard below keeps replace() from
    // throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(MenuContent, ShippedTablesRead) {
    auto loaded = game::content::parse_menu(read("menu.json"), read("guns.json"));
    // Stops here on a refused table, because the lines below dereference the value.
    ASSERT_TRUE(loaded.value) << loaded.error;
    EXPECT_EQ(loaded.value->maps.size(), 4u);
    EXPECT_GE(loaded.value->guns.size(), 6u);
    EXPECT_EQ(loaded.value->languages.size(), loaded.value->language_names.size());
}

// Each case changes one thing in a shipped pair, so the fault can only come from that change.
// Renumbering gun 2 to 3, for example, must give "gun 2: numbered 3": its place in the list, then
// the number found there.
TEST(MenuContent, BrokenTablesAreRefusedWithTheirFault) {
    const std::string menu = read("menu.json"), guns = read("guns.json");
    struct Case {
        std::string menu, guns, fault;
    } cases[] = {
        {"{", guns, "content/menu.json: not JSON"},
        {menu, "[1, 2", "content/guns.json: not JSON"},
        {with(menu, R"({"name": "SNOW BASE", "picture": "map_snow_base"},)", ""), guns, "must list the four maps"},
        {with(menu, R"("levels_per_page": 5)", R"("levels_per_page": 0)"), guns, "\"levels_per_page\" 0 is outside 1..15"},
        {with(menu, R"({"coins": 5000, "price": "$0.99"},)",
              R"({"coins": 1, "price": "a"}, {"coins": 1, "price": "b"}, {"coins": 5000, "price": "$0.99"},)"),
         guns, "\"coin_packs\" must list 1 to 5 packs"},
        {with(menu, R"("kind": "medic")", R"("kind": "shield")"), guns, "unknown kind \"shield\""},
        {with(menu, R"([5, 6, 0])", R"([5, 6, 9])"), guns, "names a language without a table"},
        {with(menu, R"("lang_0.xml")", R"("../lang_0.xml")"), guns, "not a plain file name"},
        {menu, with(guns, R"("number": 2)", R"("number": 3)"), "content/guns.json: gun 2: numbered 3"},
        {menu, with(guns, R"("prices": [0, 0, 250, 400]})", R"("prices": [0, 0, 250]})"), "prices for final level 3"},
        {menu, with(guns, R"("weight": 10)", R"("weight": "heavy")"), "\"weight\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto loaded = game::content::parse_menu(c.menu, c.guns);
        EXPECT_FALSE(loaded.value);
        // A substring match, so a case may quote just the telling part of the message.
        EXPECT_NE(loaded.error.find(c.fault), std::string::npos) << loaded.error;
    }
}

TEST(MenuContent, AMenuSceneWithBrokenContentShowsTheFaultAndACamera) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("ws_menu_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the table is fully written
    // before the runtime starts.
    std::ofstream(dir / "menu.json") << with(read("menu.json"), R"("levels_per_map": 15)", R"("levels_per_map": 12)");
    std::ofstream(dir / "guns.json") << read("guns.json");
    {
        // The inner block destroys the runtime before its content folder is deleted.
        engine::Runtime rt{engine::RuntimeConfig{.content_dir = dir, .log_echo = false}};
        rt.scenes().add("main_menu", game::build_main_menu_scene);
        rt.scenes().load("main_menu");
        rt.frame(1.0 / 60);
        // The range 15..15 admits a single value, so 12 is refused.
        EXPECT_TRUE(rt.log().contains("content/menu.json: \"levels_per_map\" 12 is outside 15..15"));
        EXPECT_NE(rt.find_path("*/content_error"), nullptr);
        EXPECT_NE(rt.main_camera(), nullptr);
        // The error object takes the place of the usual panel.
        EXPECT_EQ(rt.find_path("*/main_menu_panel"), nullptr);
    }
    // Reached even when a check above fails, as EXPECT does not leave the test early.
    std::filesystem::remove_all(dir);
}

}  // namespace
