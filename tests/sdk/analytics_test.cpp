// Analytics: events written as JSON lines to the data folder (within a second, on flush, at
// quit), names and parameter counts checked, every event one line whatever its name holds, a
// line cut short by a crash skipped, and events kept in memory while the file cannot be written.

#include "sdk/analytics.hpp"
#include "sdk/services.hpp"
#include "sdk_fixture.hpp"

namespace {

using Result = sdk::Analytics::Result;

struct AnalyticsTest : sdk_test::FolderFixture {
    sdk::Analytics& analytics() { return sdk::analytics(); }
    std::filesystem::path file() { return data / "analytics.jsonl"; }
    std::vector<sdk::AnalyticsEvent> written(std::size_t* damaged = nullptr) { return sdk::Analytics::read_file(file(), damaged); }
    static std::vector<std::string> names(const std::vector<sdk::AnalyticsEvent>& events) {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.name);
        return out;
    }
};

TEST_F(AnalyticsTest, EventsReachTheFileWithinASecondOnFlushAndAtQuit) {
    start();
    ASSERT_EQ(analytics().custom_event("TRE_Level_Start", {{"level_number", 3}}), Result::ok);
    ASSERT_EQ(analytics().custom_event_legacy("TRE_Level_no_2", {{"_Fail_count_is", 2}, {"x", -1}}), Result::ok);
    frames(30);  // half a second: still queued
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(analytics().queued(), 2u);
    frames(35);
    auto events = written();
    ASSERT_EQ(names(events), (std::vector<std::string>{"TRE_Level_Start", "TRE_Level_no_2"}));
    EXPECT_EQ(events[0].params, (std::map<std::string, int>{{"level_number", 3}}));
    EXPECT_EQ(events[1].params, (std::map<std::string, int>{{"_Fail_count_is", 2}, {"x", -1}}));

    analytics().custom_event("flushed", {});
    analytics().flush();
    EXPECT_EQ(names(written()).back(), "flushed");
    analytics().custom_event("at_quit", {});
    start();  // the last process ended within the second
    EXPECT_EQ(names(written()), (std::vector<std::string>{"TRE_Level_Start", "TRE_Level_no_2", "flushed", "at_quit"}));
    EXPECT_TRUE(analytics().recorded().empty());  // a new process records afresh
}

TEST_F(AnalyticsTest, NamesAndParameterCountsAreChecked) {
    start();
    std::map<std::string, int> many, too_many;
    for (int i = 0; i < 33; ++i) (i < 32 ? many : too_many)["p" + std::to_string(i)] = i;
    too_many.insert(many.begin(), many.end());
    struct Case {
        std::string name;
        const std::map<std::string, int>& params;
        Result result;
    } cases[] = {
        {"", {}, Result::invalid_name},
        {std::string(257, 'n'), {}, Result::invalid_name},
        {std::string(256, 'n'), {}, Result::ok},
        {"many", many, Result::ok},
        {"too_many", too_many, Result::too_many_params},
    };
    for (const Case& c : cases) EXPECT_EQ(analytics().custom_event(c.name, c.params), c.result) << c.name.size();
    analytics().flush();
    EXPECT_EQ(names(written()), (std::vector<std::string>{std::string(256, 'n'), "many"}));
    EXPECT_EQ(written()[1].params.size(), 32u);
}

TEST_F(AnalyticsTest, EveryEventIsOneLineAndADamagedLineIsSkipped) {
    // A crash left half a line at the end of the file, and an older line is garbage.
    put(file(), "{\"t\": 1, \"event\": \"old\", \"params\": {}}\nnot json at all\n{\"t\": 2, \"event\": \"cut");
    start();
    analytics().custom_event("quote\"and\nnewline", {{"p", 1}});
    analytics().custom_event("bad \xff utf-8", {});
    analytics().custom_event("after", {});
    analytics().flush();
    std::size_t damaged = 0;
    auto events = written(&damaged);
    EXPECT_EQ(damaged, 2u);  // the garbage and the cut line; nothing of the new events
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "old");
    EXPECT_EQ(events[1].name, "quote\"and\nnewline");
    EXPECT_EQ(events[1].params.at("p"), 1);
    EXPECT_EQ(events[2].name.rfind("bad ", 0), 0u);  // the bad byte replaced, the line whole
    EXPECT_EQ(events[3].name, "after");
}

TEST_F(AnalyticsTest, WhileTheFileCannotBeWrittenEventsWaitInMemory) {
    std::filesystem::create_directories(file());  // in the way of the file
    start();
    analytics().custom_event("first", {});
    analytics().flush();
    analytics().custom_event("second", {});
    frames(70);
    EXPECT_EQ(analytics().queued(), 2u);
    EXPECT_EQ(std::count_if(rt->log().lines().begin(), rt->log().lines().end(),
                            [](const std::string& l) { return l.find("analytics: cannot write") != std::string::npos; }),
              1);  // said once
    std::filesystem::remove(file());
    frames(1);
    analytics().flush();
    EXPECT_EQ(names(written()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(analytics().queued(), 0u);
}

TEST(AnalyticsWithoutDataFolder, EventsAreOnlyKeptInMemory) {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    sdk::analytics().custom_event("kept", {{"a", 1}});
    sdk::analytics().flush();
    EXPECT_TRUE(sdk::analytics().file().empty());
    EXPECT_EQ(sdk::analytics().queued(), 0u);
    ASSERT_EQ(sdk::analytics().recorded().size(), 1u);
    EXPECT_EQ(sdk::analytics().recorded()[0].name, "kept");
}

}  // namespace
