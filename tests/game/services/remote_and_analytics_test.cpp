// The remote ad setting by weekday and build, the release check, and the level analytics with
// their counters.

#include "game/core/PrefKeys.hpp"
#include "game/core/level_progress.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/Level_Fail_Analytics.hpp"
#include "game/services/level_Start_analytics.hpp"
#include "game/services/level_complete_analytics.hpp"
#include "game/services/local_date.hpp"
#include "game/services/read_date.hpp"
#include "game/services/read_date_starter.hpp"
#include "sdk/analytics.hpp"
#include "sdk/remote_config.hpp"
#include "services_fixture.hpp"

namespace {

using game::GameManager;
using game::read_date;
namespace keys = game::keys;

// Counts how often the custom interstitial event is raised, which is how the tests see that an
// interstitial request got past the ad setting.
struct RemoteTest : ServicesFixture {
    int custom_raised = 0;
    void SetUp() override {
        load();
        game::AdManager::On_Show_Custom_Interstitial.add(this, [this] { ++custom_raised; });
    }
    // The pinned day is set through a free function and is not held by the fixture, so it is
    // undone after each test; a later test would otherwise run on the last row's date.
    void TearDown() override { game::pin_today(""); }
};

// Priority 1 becomes 2 on Saturday and Sunday and stays 1 on Wednesday. 0 stays 0 in a release
// build, even on a Saturday, but becomes 2 in a debug build. 2, 3 and -1 come through unchanged.
TEST_F(RemoteTest, SettingByWeekdayAndBuild) {
    // 2026-12-23 is a Wednesday, the 26th a Saturday, the 27th a Sunday.
    struct Case {
        int priority;
        const char* today;
        bool debug;
        int setting;
        // True in the rows whose resulting setting is 2 or 3; with 1, 0 or -1 the pause request
        // must raise nothing.
        bool pause_tried;
    } cases[] = {
        {1, "2026-12-26", false, 2, true}, {1, "2026-12-27", false, 2, true}, {1, "2026-12-23", false, 1, false},
        {3, "2026-12-26", false, 3, true}, {2, "2026-12-23", false, 2, true}, {0, "2026-12-26", false, 0, false},
        {0, "2026-12-23", true, 2, true},  {-1, "2026-12-23", false, -1, false},
    };
    for (auto& c : cases) {
        // The day and the build kind go in before the delivery because the setting is worked out
        // from them during deliver(): it is checked right after, with no frame in between.
        ASSERT_TRUE(game::pin_today(c.today));
        rt.app().set_debug_build(c.debug);
        sdk::RemoteConfig::instance().deliver({{"Priority", c.priority}});
        EXPECT_EQ(read_date::MyAdSettingValue, c.setting) << c.priority << " " << c.today << " " << c.debug;
        // The handler adds up over the whole test, so the count restarts for each row.
        custom_raised = 0;
        manager().ShowInterstitial(game::INTERSTITIALTYPE::PauseInterstitial, false);  // nothing loaded: "Server"
        EXPECT_EQ(custom_raised > 0, c.pause_tried) << c.priority << " " << c.today << " " << c.debug;
    }
    // There is no month 13, so the date must be turned down instead of pinned.
    EXPECT_FALSE(game::pin_today("2026-13-01"));
}

// The rows sit around the expected date of 15 January 2027: one day before, the day itself, and 1
// February 2028, whose day number is below 15 and which still counts as later. Norway on the right
// day is not released, while a stored 1 releases even with an earlier date and another country.
TEST_F(RemoteTest, ReleaseCheckOnAndAfterTheDateWithTheCountry) {
    struct Case {
        const char* today;
        const char* country;
        int dev_rel_before;  // -1: missing
        bool released;
        int dev_rel_after;
    } cases[] = {
        {"2027-01-14", "Pakistan", -1, false, 0}, {"2027-01-15", "Pakistan", -1, true, 1},
        {"2028-02-01", "Pakistan", 0, true, 1},   {"2027-01-15", "Norway", 0, false, 0},
        {"2026-12-31", "Norway", 1, true, 1},  // recorded in an earlier run: no date test
    };
    for (auto& c : cases) {
        ASSERT_TRUE(game::pin_today(c.today));
        if (c.dev_rel_before < 0)
            rt.prefs().delete_key(keys::dev_rel);
        else
            rt.prefs().set_int(keys::dev_rel, c.dev_rel_before);
        rt.prefs().set_string(keys::which_country, c.country);
        // The flag is static and would carry a release from one row into the next.
        game::read_date_starter::dev_release = false;
        auto& o = engine::create_object("release");
        o.set_active(false);  // set up before it is created
        auto& check = o.add<game::read_date_starter>();
        check.expected_date = 15;
        check.expected_month = 1;
        check.expected_year = 2027;
        // Activation runs the check at once; the flag and the stored value are read below without
        // a frame.
        o.set_active(true);
        EXPECT_EQ(game::read_date_starter::dev_release, c.released) << c.today << " " << c.country;
        // The default of -1 tells a missing key from a stored 0, so the first row also proves that
        // a failed check writes its 0.
        EXPECT_EQ(rt.prefs().get_int(keys::dev_rel, -1), c.dev_rel_after) << c.today << " " << c.country;
        rt.destroy(o);
        frames(1);
    }
}

// --- level analytics ---

// The first-run values of the counters.
void first_run_counters(engine::Prefs& prefs) {
    prefs.set_int(keys::level_start_count, 1);
    for (int L = 1; L <= 5; ++L) prefs.set_int(keys::level_fail_count(L), 1);
}

// The counters are stored before the scene loads, so whatever starts with it already finds the
// first-run values.
struct LevelAnalyticsTest : ServicesFixture {
    void SetUp() override {
        first_run_counters(rt.prefs());
        load();
    }
    // Runs a component of type T on a new object, as the level scene's objects do when they start.
    template <class T>
    void run(int level_no) {
        // The level is static and must be set before the component starts and reads it. Destroying
        // the object afterwards makes each call a fresh start, like entering the level again.
        GameManager::level_no = level_no;
        auto& o = engine::create_object("reporter");
        o.add<T>();
        frames(1);
        rt.destroy(o);
        frames(1);
    }
    // Returns copies in recorded order. The record keeps growing during a test, so the sizes
    // checked below are running totals.
    std::vector<sdk::AnalyticsEvent> named(const std::string& name) {
        std::vector<sdk::AnalyticsEvent> out;
        for (auto& e : sdk::analytics().recorded())
            if (e.name == name) out.push_back(e);
        return out;
    }
};

// The counter holds the next level to report. At 1, level 1 matches, is reported and moves it to
// 2; then neither level 1 nor level 5 matches, so nothing is sent and it stays at 2 until level 2
// starts.
TEST_F(LevelAnalyticsTest, FirstStartsAreReportedOnceAndInOrder) {
    run<game::level_Start_analytics>(1);
    auto starts = named("TRE_Level_Start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].params.at("level_number"), 1);
    EXPECT_EQ(rt.prefs().get_int(keys::level_start_count), 2);
    run<game::level_Start_analytics>(1);  // a restart
    run<game::level_Start_analytics>(5);  // beyond the counter
    EXPECT_EQ(named("TRE_Level_Start").size(), 1u);
    EXPECT_EQ(rt.prefs().get_int(keys::level_start_count), 2);
    run<game::level_Start_analytics>(2);
    ASSERT_EQ(named("TRE_Level_Start").size(), 2u);
    EXPECT_EQ(named("TRE_Level_Start")[1].params.at("level_number"), 2);

    // level_no 0 is taken as level 1, also for the level state.
    rt.prefs().set_int(keys::level_start_count, 1);
    run<game::level_Start_analytics>(0);
    EXPECT_EQ(GameManager::level_no, 1);
    EXPECT_EQ(named("TRE_Level_Start").size(), 3u);
}

TEST_F(LevelAnalyticsTest, FailuresOfTheFirstFiveLevelsAndFirstCompletions) {
    run<game::Level_Fail_Analytics>(3);
    run<game::Level_Fail_Analytics>(3);
    auto fails = named("TRE_Level_no_3");
    ASSERT_EQ(fails.size(), 2u);
    // Both events carry 3, although the stored counter differs between the two runs.
    for (auto& e : fails) EXPECT_EQ(e.params.at("_Fail_count_is"), 3);
    // The counter began at 1 and each failure added one: 1, 2, 3.
    EXPECT_EQ(rt.prefs().get_int(keys::level_fail_count(3)), 3);
    const auto before = sdk::analytics().recorded().size();
    // Level 6 lies past the first five. The total of all events is compared, so a report under any
    // name would show, and no counter key may appear either.
    run<game::Level_Fail_Analytics>(6);
    EXPECT_EQ(sdk::analytics().recorded().size(), before);
    EXPECT_FALSE(rt.prefs().has(keys::level_fail_count(6)));

    // A completion is reported when the level's win was its map's newest level (as the results
    // record it), whatever the overall counter says.
    GameManager::MapSelected = 1;
    // Map 1's newest level is 4, so winning 3 is a replay and winning 4 is reported. The overall
    // 30 matches neither and must play no part.
    rt.prefs().set_int(keys::levels_unlocked_map(1), 4);
    rt.prefs().set_int(keys::levels_unlocked, 30);
    game::level_progress::level_won(1, 3);  // a replay
    run<game::level_complete_analytics>(3);
    EXPECT_TRUE(named("TRE_Level_Complete").empty());
    game::level_progress::level_won(1, 4);
    run<game::level_complete_analytics>(4);
    ASSERT_EQ(named("TRE_Level_Complete").size(), 1u);
    EXPECT_EQ(named("TRE_Level_Complete")[0].params.at("level_number"), 4);
    GameManager::MapSelected = 2;  // a panel shown for another level than the one won reports nothing
    run<game::level_complete_analytics>(4);
    EXPECT_EQ(named("TRE_Level_Complete").size(), 1u);
}

// The scene is empty, so no advert object exists here. The counters must stay at 1: had the start
// counter moved to 2 without a report, level 1 would no longer match it and its first start would
// be lost.
TEST(LevelAnalyticsWithoutService, NothingIsReportedAndTheCountersWait) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    rt.scenes().add("s", [] {});
    rt.scenes().load("s");
    rt.frame(1.0 / 60);
    first_run_counters(rt.prefs());
    GameManager::level_no = 1;
    engine::create_object("a").add<game::level_Start_analytics>();
    engine::create_object("b").add<game::Level_Fail_Analytics>();
    rt.frame(1.0 / 60);
    EXPECT_TRUE(sdk::analytics().recorded().empty());
    EXPECT_EQ(rt.prefs().get_int(keys::level_start_count), 1);
    EXPECT_EQ(rt.prefs().get_int(keys::level_fail_count(1)), 1);
}

}  // namespace
