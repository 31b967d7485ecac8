// Nothing covers anything: every screen of the menu and the level that a player reaches by
// pressing buttons, in every language and at 16:9, 16:10, 4:3 and 21:9, is free of controls
// over each other or past the screen's edge, of covered controls and texts, of texts too big
// for their boxes and of texts hard to read against what lies under them.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>

#include "walk.hpp"

namespace {

using layout_walk::Problem;
using layout_walk::Screen;
using layout_walk::Start;
using layout_walk::Walker;

// Through the start-up scene (consent given) to the main menu, as a first launch goes.
const std::string walk_menu_script =
    "start\nuntil-active */dialog 1\npress yes_consent 1\nuntil-scene main_menu 10\nframes 60";
// A level played from the menu, past its tutorial.
const std::string walk_level_script = walk_menu_script +
                                      "\npref set TutFirstLevel int 1\npref set TutSecondLevel int 1\n"
                                      "value set GameManager.level_no 3\nvalue set GameManager.MapSelected 1\n"
                                      "scene 1\nframes 60";

const Start walk_starts[] = {
    {"consent", "start\nuntil-active */dialog 1\nframes 10"},
    {"menu", walk_menu_script},
    {"level start", walk_level_script},
    {"level in play", walk_level_script + "\npress start_the_game\nframes 60"},
    {"level won", walk_level_script + "\npress start_the_game\nframes 30\nenemies kill all\nframes 60\nenemies kill all\n"
                                      "frames 60\nenemies kill all\nframes 60\nseconds 4"},
    {"level lost", walk_level_script + "\npress start_the_game\nframes 30\nplayer die\nseconds 8\nplayer die\nseconds 8\n"
                                       "player die\nseconds 6"},
};

TEST(LayoutWalk, EveryScreenInEveryLanguageAndShape) {
    const auto t0 = std::chrono::steady_clock::now();
    Walker walker;
    std::vector<const Start*> starts;
    for (const Start& s : walk_starts) starts.push_back(&s);
    std::vector<Problem> problems;
    std::vector<Screen> screens = walker.explore(starts, 1, problems);
    const double explored = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (const Screen& s : screens) std::cout << (s.leaves ? "  (leaves) " : "  ") << s.describe() << "\n";
    std::cout << screens.size() << " screens, explored in " << explored << " s\n";

    for (int language = 0; language < 7; ++language)
        if (language != 1)
            for (const Screen& s : screens) walker.check(s, language, problems);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "checked in " << total << " s\n";

    // One line per fault and element, with where it shows first and how often.
    struct Seen {
        std::string first, where;
        int count = 0;
    };
    std::map<std::string, Seen> faults;
    for (const Problem& p : problems) {
        engine::layout::Finding key = p.finding;
        key.detail.clear();
        if (key.fault != engine::layout::Fault::overlap && key.fault != engine::layout::Fault::covered) key.other.clear();
        Seen& seen = faults[key.describe()];
        if (seen.count++ == 0) {
            seen.first = p.finding.describe();
            seen.where = p.where;
        }
    }
    std::string report;
    for (const auto& [key, seen] : faults)
        report += seen.first + "\n    at " + seen.where + " (" + std::to_string(seen.count) + "x)\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << report;
}

}  // namespace
