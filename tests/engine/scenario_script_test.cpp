// Reading scenario scripts: words and quotes, comments, the seed directive, and every kind of
// malformed line, which is reported with its number before any frame runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "scenario_fixture.hpp"

namespace {

using namespace scenario_fixture;
using engine::scenario::Word;
namespace sc = engine::scenario;

// Each case pairs a raw line with the words it must yield, quotes stripped and escapes resolved,
// plus a flag for whether the word was quoted. The flag has to survive splitting because later
// stages depend on it: a quoted command name is not recognised as that command, and a quoted yes
// is not accepted as a state.
TEST(ScenarioWords, SplitsOnSpaceAndKeepsQuotedWordsWhole) {
    struct Case {
        const char* line;
        // An empty list stands for a line without words. That differs from a pair of quotes with
        // nothing between them, which yields a word with empty text and the flag set.
        std::vector<std::pair<std::string, bool>> words;
    } cases[] = {
        {"a b\t\tc", {{"a", false}, {"b", false}, {"c", false}}},
        {"expect text */title \"Level 1 of 4\"", {{"expect", false}, {"text", false}, {"*/title", false}, {"Level 1 of 4", true}}},
        {R"(say "he said \"go\"" "back\\slash")", {{"say", false}, {"he said \"go\"", true}, {"back\\slash", true}}},
        {R"(x "" "\n")", {{"x", false}, {"", true}, {"\\n", true}}},  // only \" and \\ are escapes
        {"   ", {}},
    };
    for (auto& c : cases) {
        std::vector<Word> got = sc::split_words(c.line);
        // This has to stop the test rather than just record a failure, since the loop below
        // indexes the expected words by the size of the actual result and would read past their
        // end if the splitter returned too many.
        ASSERT_EQ(got.size(), c.words.size()) << c.line;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.words[i].first) << c.line;
            EXPECT_EQ(got[i].quoted, c.words[i].second) << c.line;
        }
    }
}

struct Malformed {
    // A std::string rather than a C string, because the last row holds a NUL byte in the middle.
    // Its explicit length of 9 covers six letters, the NUL, a space and a digit; a plain literal
    // would be cut after "frames".
    std::string script;
    const char* message;
};

// ScenarioTest is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second ::testing::Test base.
class ScenarioMalformed : public ScenarioTest, public ::testing::WithParamInterface<Malformed> {};

// A registry with the engine's commands only, so the listed sub-commands are exact.
const sc::Registry& engine_only() {
    // Built on the first call and then shared by the tests that ask for it. The reference stays
    // valid for the rest of the run. Having no templates here matters too: the spawn row expects
    // the message to say that none are registered.
    static const sc::Registry r = [] {
        // Filled inside the lambda while still mutable, then kept as const, so no test can add a
        // command and change the list in the "expect takes" message for another.
        sc::Registry reg;
        sc::add_engine_commands(reg);
        return reg;
    }();
    return r;
}

TEST_P(ScenarioMalformed, ExitsTwoNamingTheLineBeforeAnyFrame) {
    sc::Result r = run(std::string("start\n") + GetParam().script, engine_only());
    EXPECT_EQ(r.exit_code, sc::malformed);
    // The whole message is compared. Since several malformed lines are reported together, joined
    // by newlines, a row also fails if its fragment triggers a second, unexpected error.
    EXPECT_EQ(r.message, GetParam().message);
    EXPECT_EQ(rt().time().frame_count(), 0u) << "a malformed script must not run at all";
}

// Many rows sit just past a limit: 216001 frames, 601 drag frames, 121 seconds, and 2147483648,
// one above the largest 32-bit int. Rows also fix which check answers first: 99999999999 fails as
// not 32-bit before the 216000 limit is considered, and 1e39, too large for a float, counts as not
// a number. A # after other words starts no comment, so "frames 3 # wait" has three arguments. A
// capture counts only from an earlier line, so capturing c on the line after its check does not
// help.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioMalformed,
    ::testing::Values(
        Malformed{"fram 3", "line 2: unknown command 'fram'"},
        Malformed{"\"frames\" 3", "line 2: unknown command '\"frames\"'"},
        Malformed{"expect bogus 1",
                  "line 2: unknown command 'expect bogus' (expect takes: pref, active, text, scene, value, log, no-log, url, captured, text-matches, colour, sprite, fill, animating, position, facing, distance, scale, fov, sound, volume, pointer, hit, device, focus)"},
        Malformed{"frames", "line 2: frames takes 1 argument, got 0 (usage: frames N)"},
        Malformed{"frames 3 # wait", "line 2: frames takes 1 argument, got 3 (usage: frames N)"},
        Malformed{"send a", "line 2: send takes 2 to 3 arguments, got 1 (usage: send PATH MESSAGE [ARG])"},
        Malformed{"start now", "line 2: start takes no arguments, got 1 (usage: start)"},
        Malformed{"frames x", "line 2: N is not a whole number: 'x'"},
        Malformed{"frames 2.5", "line 2: N is not a whole number: '2.5'"},
        Malformed{"frames -1", "line 2: N must not be negative: '-1'"},
        Malformed{"frames 99999999999", "line 2: N is not a 32-bit whole number: '99999999999'"},
        Malformed{"frames 216001", "line 2: N is more than 216000: '216001'"},
        Malformed{"seconds 1e9", "line 2: S is more than 3600 seconds: '1e9'"},
        Malformed{"seconds nan", "line 2: S is not a number of seconds: 'nan'"},
        Malformed{"until-scene level soon", "line 2: the time-out is not a number of seconds: 'soon'"},
        Malformed{"until-active hud -2", "line 2: the time-out must not be negative: '-2'"},
        Malformed{"expect log \"open", "line 2: unterminated quote"},
        Malformed{"expect log \"a\"b", "line 2: text right after a closing quote; put a space between words"},
        Malformed{"expect log a\"b\"", "line 2: a quote inside a word; quote the whole word"},
        Malformed{"pref set k bool 1", "line 2: the type must be int|float|string, not 'bool'"},
        Malformed{"pref set k int 1.5", "line 2: VALUE is not a whole number: '1.5'"},
        Malformed{"pref set k int 2147483648", "line 2: VALUE is not a 32-bit whole number: '2147483648'"},
        Malformed{"pref set k float inf", "line 2: VALUE is not a number: 'inf'"},
        Malformed{"pref set k float 1e39", "line 2: VALUE is not a number: '1e39'"},
        Malformed{"expect active hud maybe", "line 2: the state must be yes|no|gone, not 'maybe'"},
        Malformed{"expect active hud \"yes\"", "line 2: the state must be yes|no|gone, not 'yes'"},
        Malformed{"dump everything", "line 2: what to dump must be prefs|tree|log|values|sounds, not 'everything'"},
        // Places, directions and distances.
        Malformed{"expect position a 1 2",
                  "line 2: expect position takes 4 to 5 arguments, got 3 (usage: expect position PATH X Y Z [TOL])"},
        Malformed{"expect position a 1 2 z", "line 2: the position Z is not a number: 'z'"},
        Malformed{"expect position a 1 2 3 -1", "line 2: TOL must not be negative: '-1'"},
        Malformed{"expect position a//b 1 2 3", "line 2: the path 'a//b' has an empty name in it"},
        Malformed{"expect position */ 1 2 3", "line 2: the path '*/' has an empty name in it"},
        Malformed{"expect position tag: 1 2 3", "line 2: the path 'tag:' names no tag"},
        Malformed{"expect position tag:/a 1 2 3", "line 2: the path 'tag:/a' names no tag"},
        Malformed{"expect position tag:t/ 1 2 3", "line 2: the path 'tag:t/' has an empty name in it"},
        Malformed{"expect facing a 0 0 0", "line 2: the direction (0, 0, 0) has no length"},
        Malformed{"expect facing a 1 2",
                  "line 2: expect facing needs three numbers X Y Z, or the path of an object (usage: expect facing PATH X Y "
                  "Z|TARGET [DEG])"},
        Malformed{"expect facing a b 3 4",
                  "line 2: expect facing takes PATH TARGET [DEG] or PATH X Y Z [DEG] (usage: expect facing PATH X Y Z|TARGET "
                  "[DEG])"},
        Malformed{"expect facing a b wide", "line 2: DEG is not a number: 'wide'"},
        Malformed{"expect distance a b 5 1", "line 2: MIN 5 is more than MAX 1"},
        Malformed{"expect distance a b -1 1", "line 2: MIN must not be negative: '-1'"},
        Malformed{"aim-at 1 2", "line 2: aim-at takes 3 arguments, got 2 (usage: aim-at X Y Z)"},
        Malformed{"spawn crate", "line 2: no template 'crate' (this build registers none)"},
        // What is drawn and heard.
        Malformed{"expect colour a 1 0 0 2", "line 2: A must be within 0 to 1: '2'"},
        Malformed{"expect colour a 1 0 0", "line 2: expect colour takes 5 to 6 arguments, got 4 (usage: expect colour PATH R G B A [TOL])"},
        Malformed{"expect fill a 1.5", "line 2: VALUE must be within 0 to 1: '1.5'"},
        Malformed{"expect animating a maybe", "line 2: the state must be yes|no, not 'maybe'"},
        Malformed{"expect sound song loud", "line 2: the state must be playing|silent, not 'loud'"},
        Malformed{"expect volume a -0.5", "line 2: VALUE must not be negative: '-0.5'"},
        // Reading texts.
        Malformed{"expect captured c x", "line 2: nothing is captured as c on an earlier line (capture text PATH c)"},
        Malformed{"expect captured c x\ncapture text a c", "line 2: nothing is captured as c on an earlier line (capture text PATH c)"},
        Malformed{"capture text a", "line 2: capture text takes 2 arguments, got 1 (usage: capture text PATH NAME)"},
        // The pointer's hands and the outside world.
        Malformed{"touch 1300 10", "line 2: X must be within 0 to 1280 (the picture's width): '1300'"},
        Malformed{"touch 10 -1", "line 2: Y must be within 0 to 720 (the picture's height): '-1'"},
        Malformed{"touch 10", "line 2: Y is missing after X '10' (usage: touch X Y|PATH [FRAMES])"},
        Malformed{"touch a 0", "line 2: FRAMES must be at least 1"},
        Malformed{"touch a 1 2", "line 2: touch takes a point and FRAMES, got more (usage: touch X Y|PATH [FRAMES])"},
        Malformed{"drag 1 2 3", "line 2: Y is missing after X '3' (usage: drag X1 Y1 X2 Y2 [FRAMES])"},
        Malformed{"drag a b 10 20", "line 2: drag takes two points and FRAMES, got more (usage: drag X1 Y1 X2 Y2 [FRAMES])"},
        Malformed{"drag 1 2 3 4 601", "line 2: FRAMES is more than 600: '601'"},
        Malformed{"swipe sideways", "line 2: the direction must be left|right|up|down, not 'sideways'"},
        Malformed{"click-at 1 2 3", "line 2: click-at takes 1 to 2 arguments, got 3 (usage: click-at X Y|PATH)"},
        Malformed{"expect hit 1 2", "line 2: expect hit takes a point and TARGET|nothing (usage: expect hit X Y|PATH TARGET|nothing)"},
        Malformed{"slide a", "line 2: slide takes 2 arguments, got 1 (usage: slide PATH VALUE)"},
        Malformed{"slide a high", "line 2: VALUE is not a number: 'high'"},
        Malformed{"wait-real 121", "line 2: S is more than 120 seconds of wall time: '121'"},
        Malformed{"internet maybe", "line 2: the state must be on|off, not 'maybe'"},
        Malformed{"#! seed 7", "line 2: a \"#!\" directive belongs on the first line"},
        Malformed{std::string("frames\0 1", 9), "line 2: the line holds a NUL byte"}));

// The pattern is compiled while the script is read, so a bad one is reported like other malformed
// lines, before any frame runs, instead of when its line is reached.
TEST_F(ScenarioTest, ARegularExpressionIsCheckedWhenTheScriptIsRead) {
    sc::Result r = run("start\nexpect text-matches a \"([\"\n", engine_only());
    // Just the start of the message is compared below, because the text after the colon describes
    // the pattern's error and its wording is not fixed here.
    EXPECT_EQ(r.exit_code, sc::malformed);
    EXPECT_TRUE(r.message.starts_with("line 2: REGEX \"([\" is not a regular expression: ")) << r.message;
    // This pattern is broken alone but would become valid if wrapped in a group, as (a)|(b). It
    // must be rejected, so the check has to look at the pattern as written and not at a wrapped
    // form of it.
    r = run("start\nexpect text-matches a \"a)|(b\"\n", engine_only());
    EXPECT_TRUE(r.message.starts_with("line 2: REGEX \"a)|(b\" is not a regular expression: ")) << r.message;
    r = run("expect text-matches a \"" + std::string(513, 'a') + "\"", engine_only());
    EXPECT_EQ(r.message, "line 1: REGEX is longer than 512 characters");
    EXPECT_EQ(rt().time().frame_count(), 0u);
}

TEST_F(ScenarioTest, ReportsEveryMalformedLineAtOnce) {
    sc::Result r = run("fram\nframes 1\n\nframes x\n");
    EXPECT_EQ(r.exit_code, sc::malformed);
    EXPECT_EQ(r.message, "line 1: unknown command 'fram'\nline 4: N is not a whole number: 'x'");
    EXPECT_EQ(rt().time().frame_count(), 0u);
}

// Calls compile directly, so the errors arrive as a list and no runtime is needed. 200 bad lines
// give 50 reports plus one closing entry for the other 200 - 50 = 150, making 51.
TEST(ScenarioGarbage, ReportsAtMostFiftyLinesWithControlBytesEscaped) {
    std::string text;
    // ESC [2J clears a terminal if printed raw, so echoing the command name unescaped would let a
    // script wipe the very report about it. The space before the number keeps the command word the
    // same on each line.
    for (int i = 0; i < 200; ++i) text += "\x1b[2Jfrobnicate " + std::to_string(i) + "\n";
    std::vector<std::string> errors;
    sc::compile(text, sc::Registry::engine(), errors);
    // Must stop the test on a mismatch: errors[0] and errors.back() are undefined on an empty
    // vector.
    ASSERT_EQ(errors.size(), 51u);
    EXPECT_EQ(errors[0], "line 1: unknown command '\\x1b[2Jfrobnicate'");
    EXPECT_EQ(errors.back(), "... and 150 more malformed lines");
    for (const auto& e : errors) EXPECT_EQ(e.find('\x1b'), std::string::npos) << e;
}

TEST_F(ScenarioTest, SkipsCommentsBlankLinesAndCarriageReturns) {
    // The two frames lines add up to 3. The first ends in a carriage return, which would otherwise
    // stick to the argument and make "2\r" fail as a number, and the last has no newline but must
    // still run.
    sc::Result r = run("# a comment\n\n   frames 2\r\n\t# indented comment\r\nframes 1");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(rt().time().frame_count(), 3u);
}

TEST(ScenarioSeed, TheFirstLineDirectivePicksTheSeed) {
    struct Case {
        const char* script;
        // Empty both when the script has no directive and when the directive is malformed. The
        // error field tells the two apart.
        std::optional<std::uint64_t> seed;
        // Null means that compile must report nothing.
        const char* error;
    } cases[] = {
        {"#! seed 42\nframes 1", 42, nullptr},
        {"#!  seed   18446744073709551615", 18446744073709551615ull, nullptr},
        {"frames 1\n", std::nullopt, nullptr},
        {"#! seed x", std::nullopt, "line 1: the seed must be a whole number from 0 to 18446744073709551615, not 'x'"},
        {"#! seed -1", std::nullopt, "line 1: the seed must be a whole number from 0 to 18446744073709551615, not '-1'"},
        {"#! speed 3", std::nullopt, "line 1: the first-line directive must read \"#! seed N\""},
    };
    // The cases cover the full unsigned 64-bit range: 18446744073709551615 is 2^64 - 1 and is
    // accepted, while -1 must be refused rather than wrapped round to that same value. Extra
    // spaces around "seed" do no harm.
    for (auto& c : cases) {
        std::vector<std::string> errors;
        sc::Program p = sc::compile(c.script, sc::Registry::engine(), errors);
        EXPECT_EQ(p.seed, c.seed) << c.script;
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.script;
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_TRUE(errors.empty()) << c.script;
        }
    }
}

TEST(ScenarioFile, ReadsBoundedRegularFilesOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from writing into, or deleting,
    // each other's directory.
    fs::path dir = fs::temp_directory_path() / ("ws_scenario_file_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        std::ofstream(dir / "ok.scn") << "frames 1\n";
        // This one closes at the end of the block. Without the block, part of the data could still
        // sit in the stream's buffer when the size is checked below.
        std::ofstream big(dir / "big.scn", std::ios::binary);
        // 1 << 20 bytes is 1 MiB, and five of them make 5 MiB, above the 4 MiB bound.
        std::string chunk(1 << 20, '#');
        for (int i = 0; i < 5; ++i) big << chunk;
    }
    std::string text, error;
    EXPECT_TRUE(sc::read_script(dir / "ok.scn", text, error)) << error;
    EXPECT_EQ(text, "frames 1\n");

    // Three ways to be refused: a path that does not exist, one that exists but is a directory,
    // and a regular file that is too large. Each has its own message naming the path.
    struct Case {
        fs::path file;
        std::string error;
    } cases[] = {
        {dir / "none.scn", "script " + (dir / "none.scn").string() + " does not exist"},
        {dir, "script " + dir.string() + " is not a regular file"},
        {dir / "big.scn", "script " + (dir / "big.scn").string() + " is larger than 4 MiB"},
    };
    for (auto& c : cases) {
        // Cleared so that a message left by the previous case cannot stand in for one that was
        // never written.
        error.clear();
        EXPECT_FALSE(sc::read_script(c.file, text, error)) << c.file;
        EXPECT_EQ(error, c.error);
    }
    // The checks above are EXPECTs, which do not leave the test early, so the directory is removed
    // even after one of them fails.
    fs::remove_all(dir);
}

}  // namespace
