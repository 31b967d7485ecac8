// Settings: the file, dotted keys, overrides from the command line, bad input.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/runtime.hpp"
#include "sdk/settings.hpp"

namespace {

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
    auto& s = sdk::settings();
    EXPECT_FALSE(s.text("adverts.game_id").empty());
    EXPECT_FALSE(s.text("mediation.app_key").empty());
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", -1), 1.0);
}

TEST_F(SettingsTest, OverridesWinAndAreTypedByTheirText) {
    auto& s = sdk::settings();
    ASSERT_EQ(s.load_file(write(R"({"adverts": {"fill_rate": 0.25, "game_id": "abc"}, "flag": true})")), "");
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 1), 0.25);
    EXPECT_EQ(s.apply_override("adverts.fill_rate=0.5"), "");
    EXPECT_EQ(s.apply_override("adverts.game_id=12 34"), "");
    EXPECT_EQ(s.apply_override("web.max_text_bytes=1e9"), "");
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 1), 0.5);
    EXPECT_EQ(s.text("adverts.game_id"), "12 34");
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
    ASSERT_EQ(s.load_file(write(R"({"adverts": {"fill_rate": "lots"}})")), "");
    EXPECT_DOUBLE_EQ(s.number("adverts.fill_rate", 0.75), 0.75);  // wrong type: the fallback
    EXPECT_NE(s.load_file(dir / "missing.json"), "");
}

}  // namespace
