// Settings: the file, dotted keys, overrides from the command line, bad input.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/runtime.hpp"
#include "sdk/settings.hpp"

namespace {

// The tests drive the shared settings object returned by sdk::settings(), with a fresh
// engine::Runtime alive for each test. The fixture makes a directory of its own under the
// temporary directory, named after the process so that two running at once keep apart, and removes
// it at the end. write() puts a text into one settings.json there, replacing the last, and hands
// back the path for load_file. Tests then read values by dotted key, with fallbacks chosen so that
// a value left over or wrongly accepted would show.
struct SettingsTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ws_settings_" + std::to_string(::getpid()));
    SettingsTest() { std::filesystem::create_directories(dir); }
    ~SettingsTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& text) {
        auto f = dir / "settings.json";
        std::ofstream(f) << text;
        return f;
    }
};

TEST_F(SettingsTest, ShippedFileHoldsTheServiceIdentifiers) {
    // Nothing is loaded here, so the values must already be in place once the fixture has built
    // its Runtime.
    auto& s = sdk::settings();
    EXPECT_FALSE(s.text("adverts.game_id").empty());
    EXPECT_FALSE(s.text("mediation.app_key").empty());
    // The fallback of -1 lies outside the accepted range of 0 to 1, so a missing key cannot pass
    // for the real value.
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", -1), 1.0);
}

TEST_F(SettingsTest, OverridesWinAndAreTypedByTheirText) {
    auto& s = sdk::settings();
    ASSERT_EQ(s.load_file(write(R"({"adverts": {"fill_rate": 0.25, "game_id": "abc"}, "flag": true})")), "");
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 1), 0.25);
    EXPECT_EQ(s.apply_override("adverts.fill_rate=0.5"), "");
    // A value may hold a space although a key may not, and text that is not wholly a number stays
    // text.
    EXPECT_EQ(s.apply_override("adverts.game_id=12 34"), "");
    EXPECT_EQ(s.apply_override("web.max_text_bytes=1e9"), "");
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 1), 0.5);
    EXPECT_EQ(s.text("adverts.game_id"), "12 34");
    // The override 1e9 is read as a number and then held to the range given here: above 1000, it
    // comes back as 1000, not as the fallback 10.
    EXPECT_EQ(s.integer("web.max_text_bytes", 10, 1, 1000), 1000);
    EXPECT_TRUE(s.flag("flag", false));
    for (const char* bad : {"novalue", "=1", "a b=1", "x;rm=1"}) EXPECT_NE(s.apply_override(bad), "") << bad;
}

TEST_F(SettingsTest, BrokenFilesGiveTheFallbacks) {
    auto& s = sdk::settings();
    for (const char* text : {"{not json", "[1,2]", ""}) {
        EXPECT_NE(s.load_file(write(text)), "") << text;
        EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 0.75), 0.75);
    }
    EXPECT_NE(s.load_file(dir / "missing.json"), "");
}

// A value of a known key with the wrong type or out of its range refuses the whole file, with
// one message naming the key; every reader then gets its fallback.
TEST_F(SettingsTest, AWrongTypedOrOutOfRangeValueRefusesTheWholeFile) {
    auto& s = sdk::settings();
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {R"({"adverts": {"fill_rate": "lots", "game_id": "abc"}})", "adverts.fill_rate: expected a number"},
        {R"({"adverts": {"fill_rate": 7, "game_id": "abc"}})", "adverts.fill_rate: outside 0 to 1"},
        {R"({"adverts": {"game_id": 4711}})", "adverts.game_id: expected a text"},
        {R"({"web": {"max_image_side": 2.5}, "adverts": {"game_id": "abc"}})", "web.max_image_side: expected a whole number"},
        {R"({"purchasing": {"available": "yes"}, "adverts": {"game_id": "abc"}})", "purchasing.available: expected true or false"},
        {R"({"adverts": [1, 2], "web": {"max_text_bytes": 10}})", "adverts: expected an object"},
        {R"({"adverts": {"rewarded_placements": ["a", 3], "game_id": "abc"}})", "adverts.rewarded_placements: expected a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = s.load_file(write(c.text));
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_NE(message.find("defaults used"), std::string::npos) << message;
        // Where game_id is itself well formed, getting the fallback proves that sound neighbours
        // of the bad value were dropped too.
        EXPECT_EQ(s.text("adverts.game_id", "fallback"), "fallback");
        EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 0.75), 0.75);
        // One case holds a valid max_text_bytes of 10; reading 99 shows that it was not kept.
        EXPECT_EQ(s.integer("web.max_text_bytes", 99, 1, 1000), 99);
    }
    // Keys no service reads are kept as they are.
    ASSERT_EQ(s.load_file(write(R"({"adverts": {"game_id": "abc"}, "notes": [1, "x"]})")), "");
    EXPECT_EQ(s.text("adverts.game_id"), "abc");
}

}  // namespace
