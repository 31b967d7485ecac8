// Nothing covers anything: every screen of the menu and the level that a player reaches by
// pressing buttons, in every language and at 16:9, 16:10, 4:3 and 21:9, is free of controls
// over each other or past the screen's edge, of covered controls and texts, of texts too big
// for their boxes and of texts hard to read against what lies under them. The walk is split in
// groups of starting points that run side by side.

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

// Through the start-up scene (consent given) to the main menu, as a first launch goes, with the
// advert network filling every request or none.
std::string walk_menu(bool adverts) {
    return std::string("advert fill ") + (adverts ? "on" : "off") +
           "\nstart\nuntil-active */dialog 1\npress yes_consent 1\nuntil-scene main_menu 10\nframes 60";
}
// A level played from the menu (past its tutorial, or the tutorial itself), walked with the
// touch controls on.
std::string walk_level(bool adverts, bool training = false) {
    return walk_menu(adverts) + "\npref set onscreen_controls int 1\n" +
           (training ? "value set GameManager.level_no 1\nvalue set GameManager.MapSelected 0\n"
                     : "pref set TutFirstLevel int 1\npref set TutSecondLevel int 1\n"
                       "value set GameManager.level_no 3\nvalue set GameManager.MapSelected 1\n") +
           "scene 1\nframes 60";
}
// The level's starting points, each with any advert over it closed, so that they share their
// screens; and the level's start and end again with the advert that shows over them.
std::vector<Start> walk_level_starts(bool adverts, const std::string& name) {
    const std::string level = walk_level(adverts);
    const std::string won = level +
                            "\npress start_the_game\nframes 30\nenemies kill all\nframes 60\nenemies kill all\n"
                            "frames 60\nenemies kill all\nframes 60\nseconds 4";
    return {
        {name + " start", level, name, true},
        {name + " training", walk_level(adverts, true) + "\npress start_the_game\nframes 120", name, true},
        {name + " in play", level + "\npress start_the_game\nframes 60", name, true},
        {name + " won", won, name, true},
        {name + " lost",
         level + "\npress start_the_game\nframes 30\nplayer die\nseconds 8\nplayer die\nseconds 8\n"
                 "player die\nseconds 6",
         name, true},
        {name + " start, its advert", level, name + " start advert", false, true},
        {name + " won, its advert", won, name + " end advert", false, true},
    };
}

// Every language; under the address sanitizer, which runs the game ten times slower, the
// right-to-left Arabic only, whose shaping and mirrored layout take the most code (the release
// build walks them all, and the left-to-right ones share one path).
std::vector<int> walk_languages() {
#ifdef __SANITIZE_ADDRESS__
    return {5};
#else
    return {0, 1, 2, 3, 4, 5, 6};
#endif
}

struct Group {
    const char* name;
    std::vector<Start> starts;
    std::vector<layout_walk::Mode> modes;
};

std::vector<Group> walk_groups() {
    // The level's screens with the touch controls shown (a finger plays, or the setting keeps
    // them on) and hidden (the mouse and keys or a controller play).
    const std::vector<layout_walk::Mode> controls{{"touch controls", "pref set onscreen_controls int 1\nframes 2"},
                                                  {"keys", "pref set onscreen_controls int 2\nframes 2"}};
    std::vector<Group> groups;
    groups.push_back({"menu",
                      {{"consent", "start\nuntil-active */dialog 1\nframes 10"},
                       {"menu", walk_menu(false)},
                       {"menu with adverts", walk_menu(true), "adverts"}},
                      {}});
    groups.push_back({"level", walk_level_starts(false, "level"), controls});
    groups.push_back({"level_adverts", walk_level_starts(true, "level (adverts)"), controls});
    return groups;
}

void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

class LayoutWalk : public ::testing::TestWithParam<Group> {};

TEST_P(LayoutWalk, EveryScreenInEveryLanguageAndShape) {
    const auto t0 = std::chrono::steady_clock::now();
    Walker walker;
    walker.set_modes(GetParam().modes);
    std::vector<const Start*> starts;
    for (const Start& s : GetParam().starts) starts.push_back(&s);
    std::vector<Screen> screens = walker.explore(starts);
    const double explored = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (const Screen& s : screens) std::cout << (s.leaves ? "  (leaves) " : "  ") << s.describe() << "\n";
    std::cout << screens.size() << " screens, explored in " << explored << " s, opens " << walker.opens() << "\n";
    std::vector<Problem> problems;
    for (int language : walk_languages()) walker.tour(screens, language, problems);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "checked in " << walk_languages().size() << " languages and 4 shapes in " << total
              << " s, the game started " << walker.opens() << " times\n";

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

INSTANTIATE_TEST_SUITE_P(Groups, LayoutWalk, ::testing::ValuesIn(walk_groups()),
                         [](const ::testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });

}  // namespace
