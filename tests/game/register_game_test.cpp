// The game's start-up call: every scene, every module's scenario commands, the autoplay bot and
// the named values reach the engine through it, in a program that links the game as a plain
// archive (this test does).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/registrations.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/runner.hpp"
#include "game/register_game.hpp"
#include "game/services/local_date.hpp"

namespace {

namespace sc = engine::scenario;

TEST(RegisterGame, EveryModuleIsRegisteredAndInstalled) {
    engine::Registrations parts;
    game::register_game(parts);

    const std::vector<std::string> scenes{"startup", "main_menu", "weapon_selection", "test_weapon_selection", "1"};
    EXPECT_EQ(parts.scene_names(), scenes);
    // One command of each module, found as a script line names it.
    for (const char* line : {"enemies kill all", "player die", "autoplay on", "player damage 5", "expect enemies 3",
                             "expect attack yes", "advert complete", "purchase confirm", "expect event level_start",
                             "expect downloads idle", "frames 1"}) {
        std::size_t used = 0;
        EXPECT_NE(parts.commands().find(sc::split_words(line), used), nullptr) << line;
    }
    EXPECT_TRUE(parts.autoplay());
    // What "spawn" can copy, and the player's look for "aim".
    EXPECT_EQ(parts.commands().template_names(), (std::vector<std::string>{"game_data", "assault_soldier", "sniper_soldier"}));
    EXPECT_TRUE(parts.commands().view_turner());

    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    EXPECT_FALSE(rt.values().get("GameManager.level_no"));  // a runtime knows only the engine's own
    parts.install(rt);
    EXPECT_EQ(rt.scenes().names(), scenes);
    EXPECT_EQ(rt.scenes().first(), "startup");
    for (const char* name : {"time_scale", "GameManager.level_no", "GameManager1.isMusicMute", "InGameGUI.IsGiftShown",
                             "main_menu_1.mission_no", "read_date.MyAdSettingValue", "services.today"})
        EXPECT_TRUE(rt.values().get(name)) << name;
}

TEST(RegisterGame, TodayIsPinnedByNameAndBadDatesAreRefused) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    game::install_game(rt);
    EXPECT_EQ(rt.values().get("services.today")->as_string(), "");  // the clock's date
    ASSERT_TRUE(rt.values().set("services.today", engine::Value("2026-03-01")));
    EXPECT_EQ(game::pinned_today(), "2026-03-01");
    EXPECT_EQ(game::local_today().weekday, 0);  // a Sunday
    for (const engine::Value& bad : {engine::Value("2026-02-30"), engine::Value("yesterday"), engine::Value(20260301)})
        EXPECT_FALSE(rt.values().set("services.today", bad)) << bad.to_string();
    EXPECT_EQ(rt.values().get("services.today")->as_string(), "2026-03-01");
    ASSERT_TRUE(rt.values().set("services.today", engine::Value("")));
    EXPECT_EQ(game::pinned_today(), "");
}

}  // namespace
