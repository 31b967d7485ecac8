// Remote configuration: from a file or a loopback web server, answered in a later poll, cached
// in the data folder and read from the cache when the source fails; values that are not 32-bit
// integers and documents that are not objects are refused.

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "loopback_server.hpp"
#include "sdk/remote_config.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"
#include "sdk_fixture.hpp"

namespace {

using sdk::ConfigOrigin;
using Values = std::map<std::string, int, std::less<>>;

struct RemoteConfigTest : sdk_test::FolderFixture {
    std::vector<sdk::ConfigResponse> answers;
    sdk::RemoteConfig& config() { return sdk::RemoteConfig::instance(); }
    // A new process whose source is `source`.
    void launch(const std::string& source) {
        start();
        sdk::settings().set("remote_config.source", "\"" + source + "\"");
        answers.clear();
        config().fetch_completed.add(this, [this](const sdk::ConfigResponse& r) { answers.push_back(r); });
    }
    // Asks once and polls until the answer (10 s at most).
    void fetch() {
        config().fetch_configs({}, {});
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answers.empty() && std::chrono::steady_clock::now() < give_up) {
            sdk::poll_services();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(answers.size(), 1u);
    }
};

TEST_F(RemoteConfigTest, AFileIsReadInALaterPollCachedAndTheCacheStandsInWhenTheSourceFails) {
    put(content / "remote.json", R"({"Priority": 2, "Other": -5})");
    launch("remote.json");  // relative to the content folder
    config().fetch_configs({}, {});
    EXPECT_TRUE(config().fetching());
    EXPECT_TRUE(answers.empty());  // never answered from within the call
    sdk::poll_services();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].origin, ConfigOrigin::remote);
    EXPECT_EQ(config().values(), (Values{{"Other", -5}, {"Priority", 2}}));
    EXPECT_EQ(nlohmann::json::parse(read(data / "remote_config.json")), nlohmann::json::parse(R"({"Priority": 2, "Other": -5})"));

    launch((root / "nowhere.json").string());  // an absolute path, missing
    fetch();
    EXPECT_EQ(answers[0].origin, ConfigOrigin::cached);
    EXPECT_NE(answers[0].error.find("nowhere.json"), std::string::npos) << answers[0].error;
    EXPECT_EQ(config().get_int("Priority", 7), 2);

    put(data / "remote_config.json", "{\"Priority\": ");  // the cache damaged too: nothing at all
    launch("");
    fetch();
    EXPECT_EQ(answers[0].origin, ConfigOrigin::none);
    EXPECT_EQ(answers[0].error, "no source is set");
    EXPECT_EQ(config().get_int("Priority", 7), 7);
}

TEST_F(RemoteConfigTest, AWebSourceIsFetchedOnceAndItsFailuresFallBackToTheCache) {
    sdk_test::LoopbackServer server;
    server.route("/config", {.body = R"({"Priority": 3})", .delay_ms = 100});
    server.route("/list", {.body = "[1, 2, 3]"});
    server.route("/half", {.body = R"({"Other": 1, "Priority": 2.5})"});
    launch(server.url("/config"));
    config().fetch_configs({}, {});
    fetch();  // asked twice while the first is in flight: one request, one answer
    EXPECT_EQ(server.requests("/config"), 1);
    EXPECT_EQ(answers[0].origin, ConfigOrigin::remote);
    EXPECT_EQ(config().get_int("Priority"), 3);

    struct Case {
        const char* path;
        const char* error;
    } failures[] = {{"/missing", "HTTP 404"}, {"/list", "not a JSON object"}, {"/half", "\"Priority\" is not"}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.path);
        launch(server.url(c.path));
        fetch();
        EXPECT_EQ(answers[0].origin, ConfigOrigin::cached);
        EXPECT_NE(answers[0].error.find(c.error), std::string::npos) << answers[0].error;
        EXPECT_EQ(config().get_int("Priority"), 3);
        EXPECT_TRUE(rt->log().contains("remote configuration: "));
    }
}

TEST_F(RemoteConfigTest, OnlyObjectsOf32BitIntegersAreTaken) {
    Values values;
    std::string problem;
    ASSERT_TRUE(sdk::RemoteConfig::parse(R"({"a": 2147483647, "b": -2147483648, "c": 0})", values, problem)) << problem;
    EXPECT_EQ(values, (Values{{"a", 2147483647}, {"b", -2147483648}, {"c", 0}}));
    // One value that is not a 32-bit whole number refuses the whole configuration.
    struct Case {
        const char* text;
        const char* problem;
    } refused[] = {
        {R"({"a": 1, "big": 2147483648})", "\"big\" is not a 32-bit whole number"},
        {R"({"small": -2147483649})", "\"small\" is not a 32-bit whole number"},
        {R"({"huge": 18446744073709551615})", "\"huge\" is not a 32-bit whole number"},
        {R"({"half": 2.5})", "\"half\" is not"},
        {R"({"text": "2"})", "\"text\" is not"},
        {R"({"flag": true})", "\"flag\" is not"},
        {R"({"nested": {"h": 1}})", "\"nested\" is not"},
        {R"({"none": null})", "\"none\" is not"},
        {"[1]", "not a JSON object"},
        {"2", "not a JSON object"},
        {"", "not a JSON object"},
        {"{\"Priority\": 1", "not a JSON object"},
        {"{\"a\":1}{\"b\":2}", "not a JSON object"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        values = {{"kept", 1}};
        problem.clear();
        EXPECT_FALSE(sdk::RemoteConfig::parse(c.text, values, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(values, (Values{{"kept", 1}}));  // nothing half taken
    }
}

TEST_F(RemoteConfigTest, AnOversizedFileIsRefused) {
    std::string big = "{\"Priority\": 1, \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}";
    put(content / "big.json", big);
    launch("big.json");
    fetch();
    EXPECT_EQ(answers[0].origin, ConfigOrigin::none);
    EXPECT_NE(answers[0].error.find("larger than 64 KiB"), std::string::npos) << answers[0].error;
    EXPECT_TRUE(config().values().empty());
}

}  // namespace
