// Running scenarios: scenes and frames on the fixed clock, waits and their time-outs, messages,
// immediate-mode clicks, preferences and values, expectations and their failure messages, dumps.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/registrations.hpp"
#include "engine/statics.hpp"
#include "scenario_fixture.hpp"

namespace {

using namespace scenario_fixture;
namespace sc = engine::scenario;

// A module's parts, as a program registers them at start-up: a named value and two commands.
int fixture_level_no = 1;
// The variable is static and outlives a Runtime, so its starting value has to be restored: one
// test below leaves it at 3, and the dump test after it expects 1.
const engine::StaticReset reset_level_no{[] { fixture_level_no = 1; }};
// Has no reset hook; the test that reads it sets it to 0 first.
int killed = 0;

engine::Registrations module_parts() {
    engine::Registrations parts;
    // Binds the variable itself, not its value at this moment: after "value set Fixture.level_no
    // 3" the tests read 3 straight from fixture_level_no.
    parts.bind_value("Fixture.level_no", fixture_level_no);
    // The command works in two stages. The outer function turns the arguments into a step, and a
    // bad argument there makes the script malformed; the step it returns does the work, and a
    // refusal there is a failed step.
    parts.add_command({"enemies kill", "enemies kill N|all", "kill N enemies, or all", 1, 1,
                       [](const sc::Args& a) -> sc::Step {
                           // "all" becomes 99 without going through count, so the limit of 50
                           // holds for typed numbers alone: 50 is accepted and 51 gives "N is more
                           // than 50: '51'".
                           int n = a.text(0) == "all" ? 99 : a.count(0, "N", 50);
                           return [n](sc::Context& ctx) {
                               // 0 passes the parser, so it is refused here, when the step runs,
                               // and the exit code is failed, not malformed.
                               if (n == 0) ctx.fail("nothing to kill");
                               killed += n;
                           };
                       }});
    // Adds a word to the engine's own expect group, which shows up at the end of the list of what
    // expect takes. The step is empty, so the command passes for any NAME.
    parts.add_command({"expect event", "expect event NAME", "an analytics event was sent", 1, 1,
                       [](const sc::Args&) -> sc::Step { return [](sc::Context&) {}; }});
    return parts;
}

// The scenario fixture with the module installed.
struct ModuleScenarioTest : ScenarioTest {
    engine::Registrations parts = module_parts();
    // The base constructor has already built its runtime through its own restart, before parts
    // existed, so the module has to be installed here.
    ModuleScenarioTest() { parts.install(rt()); }
    // A restart replaces the runtime, and the new one knows nothing of the module until it is
    // installed again. This hides the base method and does not override it, so a call through
    // ScenarioTest would leave the module out.
    void restart() {
        ScenarioTest::restart();
        parts.install(rt());
    }
    // Passes the module's registry along; the base default is the engine's own, which does not
    // know the module's commands.
    sc::Result run(std::string_view script) { return ScenarioTest::run(script, parts.commands()); }
};

TEST_F(ModuleScenarioTest, ScenesAndFramesRunOnTheFixedClock) {
    sc::Result r = run(
        "start\n"
        "expect scene menu\n"
        "frames 10\n"
        "seconds 0.5\n"
        "seconds 0\n"
        "scene level\n"
        "expect scene level\n"
        "expect active player yes\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // start and scene each run the one frame at whose end the switch happens.
    EXPECT_EQ(rt().time().frame_count(), 1u + 10 + 30 + 1);
    // 42 frames of 1/60 s make 0.7 s; "seconds 0" adds no frame.
    EXPECT_NEAR(rt().time().real_time(), 42.0 / 60, 1e-9);
    EXPECT_EQ(rt().find_path("Canvas"), nullptr);
}

TEST_F(ModuleScenarioTest, WaitsStopOnTheFrameTheirConditionComesTrue) {
    sc::Result r = run(
        "scene level\n"
        "until-active hud 5\n"
        "expect log \"hud shown\"\n"
        "until-scene level\n");  // already true: no frame
    ASSERT_TRUE(r.ok()) << r.message;
    // A 0 would mean that the routine never got to show the hud, and the comparison below would
    // say little.
    ASSERT_NE(LevelLogic::shown_at, 0u);
    // Equal counts mean that until-active stopped in the very frame that showed the hud, and that
    // the two lines after it ran no frame.
    EXPECT_EQ(rt().time().frame_count(), LevelLogic::shown_at);
}

TEST_F(ModuleScenarioTest, WaitsFailAfterTheirTimeOut) {
    struct Case {
        const char* script;
        const char* message;
        // The frame counts are those of the whole script: one for the scene switch, then the
        // time-out at 60 frames a second, so 0.5 s gives 30 and 0.1 s gives 6. The hud needs 2 s
        // and cannot make it in 0.5. A path without an object counts as a failed wait here, unlike
        // in expect active, where it makes the script malformed.
        std::uint64_t frames;
    } cases[] = {
        {"start\nuntil-scene level 1", "line 2: expected scene level within 1 s, got scene menu", 1 + 60},
        {"scene level\nuntil-active hud 0.5", "line 2: expected hud active within 0.5 s, got it inactive", 1 + 30},
        {"start\nuntil-active nothing 0.1", "line 2: expected nothing active within 0.1 s, got no object at nothing", 1 + 6},
    };
    for (auto& c : cases) {
        // The frame counts are absolute, so each case needs a clock that starts at 0.
        restart();
        sc::Result r = run(c.script);
        EXPECT_EQ(r.exit_code, sc::failed) << c.script;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(rt().time().frame_count(), c.frames) << c.script;
    }
}

TEST_F(ModuleScenarioTest, FailedStepsNameTheLineAndWhatWasFound) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"expect scene menu", "line 1: expected scene menu, got no scene"},
        {"start\nexpect scene level", "line 2: expected scene level, got scene menu"},
        {"scene nowhere", "line 1: expected a registered scene 'nowhere', got none (registered: menu, level)"},
        {"start\nexpect active Canvas/panel yes", "line 2: expected Canvas/panel active, got it inactive"},
        {"start\nexpect active */ok_btn yes", "line 2: expected */ok_btn active, got it inactive (a parent is inactive)"},
        {"start\nexpect active Canvas no", "line 2: expected Canvas inactive, got it active"},
        {"expect log \"never said\"", "line 1: expected a log line containing \"never said\", got none of 0 lines"},
        {"start\ngui-click Play\nexpect log nope",
         "line 3: expected a log line containing \"nope\", got none of 1 lines (last: \"play pressed\")"},
        {"expect url example", "line 1: expected an opened link containing \"example\", got none (opened: none)"},
        {"start\ngui-click Nope", "line 2: expected an immediate-mode button \"Nope\", got none (drawn: \"Play\", \"Rate\")"},
        {"value set Fixture.level_no abc", "line 1: expected an int for Fixture.level_no, got \"abc\""},
        {"value set Fixture.level_no 2.5", "line 1: expected an int for Fixture.level_no, got \"2.5\""},
        {"value set Nobody 3", "line 1: expected a registered value Nobody, got none"},
        {"expect value Nobody 3", "line 1: expected a registered value Nobody, got none"},
        {"expect value time_scale 0.5", "line 1: expected time_scale = 0.5, got 1 (float)"},
        {"expect value Fixture.level_no \"1\"", "line 1: expected Fixture.level_no = 1, got 1 (int)"},
        // The engine catches what a component throws: the script sees the log line and goes on.
        {"start\nsend Menu boom\nexpect log nothing-like-it",
         "line 3: expected a log line containing \"nothing-like-it\", got none of 1 lines (last: \"error: MenuLogic on "
         "'Menu' threw in message: boom; the component is disabled\")"},
    };
    for (auto& c : cases) {
        // Each case starts without a scene and with an empty log; messages such as "none of 0
        // lines" and "got no scene" depend on it.
        restart();
        sc::Result r = run(c.script);
        EXPECT_EQ(r.exit_code, sc::failed) << c.script;
        EXPECT_EQ(r.message, c.message);
    }
    // A path that names no object is the script's mistake, found when the line runs.
    for (const char* script : {"start\nexpect active ghost no", "start\nsend ghost show_panel"}) {
        restart();
        sc::Result r = run(script);
        EXPECT_EQ(r.exit_code, sc::malformed) << script;
        EXPECT_EQ(r.message, "line 2: no object at ghost");
    }
}

TEST_F(ModuleScenarioTest, StopsAtTheFirstFailure) {
    sc::Result r = run("start\nexpect scene level\npref set after int 1\n");
    EXPECT_EQ(r.exit_code, sc::failed);
    // The key is absent because the line that sets it comes after the failed one and never ran.
    EXPECT_FALSE(rt().prefs().has("after"));
}

TEST_F(ModuleScenarioTest, MessagesReachActiveObjectsAndANoteSaysWhenNobodyTookOne) {
    sc::Result r = run(
        "start\n"
        "send Menu set_coins 250\n"
        "expect pref coins 250\n"
        "send Menu show_panel\n"
        "expect active Canvas/panel/ok_btn yes\n"
        "send Menu nothing_by_this_name\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // The match is exact, so it also shows that the two messages that were taken left no note. It
    // is checked before the next run, since notes gathers the output of all runs.
    EXPECT_EQ(notes.str(), "line 6: note: nothing active at Menu handles nothing_by_this_name\n");
    // A quoted argument stays a string, so an int operation refuses it (and the engine logs it).
    r = run("send Menu set_coins \"300\"\nexpect pref coins 250");
    // The runtime is kept between runs, so coins still holds the 250 of the first script. The
    // refused message does not fail the send step.
    EXPECT_TRUE(r.ok()) << r.message;
}

TEST_F(ModuleScenarioTest, GuiClicksPressTheButtonDrawnInTheNextFrame) {
    sc::Result r = run(
        "start\n"
        "gui-click Rate\n"
        "expect url rate?id=1\n"
        "gui-click Play\n"
        "expect scene level\n"
        "expect log \"play pressed\"\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // One frame for start and one for each click. The scene that Play loads is switched in at the
    // end of the click's own frame, so "expect scene level" needs no further one.
    EXPECT_EQ(rt().time().frame_count(), 3u);
}

TEST_F(ModuleScenarioTest, PreferencesAreSetDeletedAndCompared) {
    sc::Result r = run(
        "pref set a int -3\n"
        "pref set b float 0.25\n"
        "pref set c string \"two words\"\n"
        "pref set d string missing\n"
        "expect pref a -3\n"
        "expect pref b 0.25009\n"  // within 1e-4
        "expect pref c \"two words\"\n"
        "expect pref d \"missing\"\n"  // quoted: the text, not absence
        "pref delete a\n"
        "expect pref a missing\n");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(rt().prefs().get_string("c"), "two words");

    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"expect pref b 0.2502", "line 1: expected pref b = 0.2502, got 0.25 (float)"},
        {"expect pref c two", "line 1: expected pref c = two, got \"two words\" (string)"},
        {"expect pref b missing", "line 1: expected pref b missing, got 0.25 (float)"},
        {"expect pref zz 1", "line 1: expected pref zz = 1, got no such key"},
        {"pref set n int 3\nexpect pref n 3.0", "line 2: expected pref n = 3.0, got 3 (int)"},
    };
    // No restart here: the cases read b and c as the first script left them. Floats match within
    // 1e-4, so 0.25009 passed above and 0.2502, off by 0.0002, fails. An int is not compared as a
    // float: 3.0 does not match a stored 3.
    for (auto& c : cases) {
        sc::Result f = run(c.script);
        EXPECT_EQ(f.exit_code, sc::failed) << c.script;
        EXPECT_EQ(f.message, c.message);
    }
}

TEST_F(ModuleScenarioTest, RegisteredValuesAreSetAndCompared) {
    sc::Result r = run(
        "value set Fixture.level_no 3\n"
        "expect value Fixture.level_no 3\n"
        "value set time_scale 0\n"
        "expect value time_scale 0\n"
        "scene level\n"
        "seconds 5\n"
        "expect active hud no\n");  // paused: the scaled wait never ends
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(fixture_level_no, 3);
    // The script set the scale to 0, yet "seconds 5" came to an end: it counts frames of the fixed
    // clock, not scaled time, or a paused game would hang the script.
    EXPECT_EQ(rt().time().time_scale(), 0.0f);
}

TEST_F(ModuleScenarioTest, DumpsPrintOneJsonDocumentPerLine) {
    // Byte 0xff is never valid in UTF-8, and the JSON library by default throws when it has to
    // print such a string. Written before the script runs, it becomes the first log entry.
    rt().log().write("bad byte \xff here");  // must not stop the dump
    sc::Result r = run(
        "start\n"
        "pref set coins int 5\n"
        "pref set name string \"Ann \\\"A\\\"\"\n"
        "dump prefs\n"
        "dump tree\n"
        "dump log\n"
        "dump values\n");
    ASSERT_TRUE(r.ok()) << r.message;
    std::istringstream lines(out.str());
    std::string line;
    std::vector<nlohmann::json> docs;
    while (std::getline(lines, line)) docs.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(docs.size(), 4u);
    // The value types survive: coins is a JSON number, and the escaped quotes of the script are
    // part of the name.
    EXPECT_EQ(docs[0], (nlohmann::json{{"coins", 5}, {"name", "Ann \"A\""}}));
    // The tree is an array of root objects in the order the scene created them: Canvas at 0, Menu
    // at 1.
    const nlohmann::json& canvas = docs[1].at(0);
    EXPECT_EQ(canvas["name"], "Canvas");
    EXPECT_EQ(canvas["children"][0]["name"], "panel");
    EXPECT_EQ(canvas["children"][0]["active"], false);
    EXPECT_EQ(canvas["children"][0]["children"][0]["name"], "ok_btn");
    EXPECT_EQ(docs[1].at(1)["components"], nlohmann::json::array({"MenuLogic"}));
    ASSERT_TRUE(docs[2].is_array());
    // Compares the nine characters before the bad byte, leaving open how the byte itself is
    // printed.
    EXPECT_EQ(docs[2][0].get<std::string>().substr(0, 9), "bad byte ");
    EXPECT_EQ(docs[3]["time_scale"], 1.0);
    EXPECT_EQ(docs[3]["Fixture.level_no"], 1);
}

TEST_F(ModuleScenarioTest, ModulesAddCommandsThatTheRunnerChecksAndLists) {
    killed = 0;
    sc::Result r = run("enemies kill 3\nenemies kill all\nexpect event level_start\n");
    ASSERT_TRUE(r.ok()) << r.message;
    // 3 from the first line and 99 for "all", so 102.
    EXPECT_EQ(killed, 3 + 99);

    r = run("enemies kill 51");
    EXPECT_EQ(r.exit_code, sc::malformed);
    EXPECT_EQ(r.message, "line 1: N is more than 50: '51'");
    r = run("enemies kill 0");
    EXPECT_EQ(r.exit_code, sc::failed);
    EXPECT_EQ(r.message, "line 1: nothing to kill");
    r = run("expect nothing");
    // A search, not a whole match, so text may stand around the list. The engine's words keep
    // their order and the module's event comes last.
    EXPECT_NE(r.message.find("expect takes: pref, active, text, scene, value, log, no-log, url, captured, text-matches, colour, sprite, fill, animating, position, facing, distance, scale, fov, sound, volume, pointer, hit, device, focus, event"), std::string::npos) << r.message;

    std::string help = parts.commands().help();
    // The spaces matter: usages are padded so that the descriptions line up, for the module's
    // command as for the engine's.
    EXPECT_NE(help.find("  enemies kill N|all          kill N enemies, or all\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  frames N                    run N frames\n"), std::string::npos) << help;
    // The engine's own list stays as it was: a module's commands exist only where it registered them.
    EXPECT_EQ(sc::Registry::engine().help().find("enemies kill"), std::string::npos);
    std::size_t used = 0;
    EXPECT_EQ(sc::Registry::engine().find(sc::split_words("enemies kill 3"), used), nullptr);
}

}  // namespace
