// Level selection: the per-map, page and full refreshes, paging and swipes, the map locks and
// the auto-scroller, on a small screen of 4 maps x 16 positions.

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/LevelSelectionScroll.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/level_next_controller.hpp"
#include "game/frontend/level_selection_locking.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/mission_sel_locking.hpp"
#include "game/level/GameManager.hpp"

namespace {

using namespace engine;
using game::level_selection_locking;

// The click counter goes on the object tagged MainCamera and offers Click by name through its
// operations table. Tests compare exact totals, so one extra or missing call makes them fail.
struct Sounds : Component {
    int clicks = 0;
    void Click() { ++clicks; }
    const OpTable& operations() const override {
        static const OpTable t{{"Click", &Sounds::Click}};
        return t;
    }
};

// Each test gets a new fixture and so a new Runtime. The pointers own nothing and are null until
// build() has run. main_menu_1::mission_no and GameManager::MapSelected are statics outside the
// fixture, so a test that depends on one of them sets it first.
struct LevelScreen : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* screen = nullptr;
    level_selection_locking* locking = nullptr;
    game::level_next_controller* pager = nullptr;
    Sounds* sounds = nullptr;
    std::vector<GameObject*> pages;

    GameObject& entry(GameObject& parent, const std::string& name, bool open) {
        GameObject& e = create_object(name, &parent);
        e.add<Animator>();
        // The glow must be created before the text, because pulses() takes child 0 to be the glow.
        // Swapped, it would ask the Text object for an Animator that is not there.
        create_object("glow", &e).add<Animator>();
        Text& t = create_object("Text", &e).add<Text>();
        if (open) e.add<game::LevelUnlockedHandler>().MyText = &t;
        return e;
    }
    // Builds the screen (inactive) and switches it on when `enable`.
    void build(bool enable = true, int per_page = 5) {
        GameObject& cam = create_object("cam");
        cam.set_tag("MainCamera");
        sounds = &cam.add<Sounds>();
        screen = &create_object("level_selection_panel");
        // The screen is off while its lists are filled. Enabling it makes the components draw the
        // locks and choose a page, so they must find 16 entries per map and all the pages already
        // in place.
        screen->set_active(false);
        locking = &screen->add<level_selection_locking>();
        for (int m = 0; m < 4; ++m)
            for (int k = 0; k <= 15; ++k) {
                // The list index is the level number: level 7 is entry 7. Entry 0 lies before the
                // first level, and the per-map test expects it to be open whatever the progress.
                locking->unlocked(m).emplace_back(&entry(*screen, "u" + std::to_string(m) + "_" + std::to_string(k), true));
                locking->locked(m).emplace_back(&entry(*screen, "l" + std::to_string(m) + "_" + std::to_string(k), false));
            }
        pager = &screen->add<game::level_next_controller>();
        pager->how_many_level_in_one_panel = per_page;
        // Page numbers run from 1 to 3, since 15 levels at 5 per page fill three pages, so
        // pages[0] has no levels of its own. Only pages[1] gets an Animator, and the paging test
        // reads both slide triggers there.
        for (int i = 0; i < 4; ++i) {
            pages.push_back(&create_object("page_" + std::to_string(i), screen));
            pager->panels.emplace_back(pages.back());
        }
        pages[1]->add<Animator>();
        if (enable) screen->set_active(true);
    }
    GameObject& open(int m, int k) { return *locking->unlocked(m)[std::size_t(k)]; }
    GameObject& shut(int m, int k) { return *locking->locked(m)[std::size_t(k)]; }
    // A level pulses only when the Animator on the entry and the one on its glow are both enabled;
    // one without the other counts as not pulsing.
    bool pulses(int m, int k) {
        return open(m, k).get<Animator>()->enabled() && open(m, k).transform().child(0)->get<Animator>()->enabled();
    }
    std::string shut_label(int m, int k) { return shut(m, k).get_in_children<Text>(true)->text; }
    std::string open_label(int m, int k) { return open(m, k).get<game::LevelUnlockedHandler>()->MyText->text; }
    int level_of(int m, int k) { return open(m, k).get<game::LevelUnlockedHandler>()->MyLevel; }
};

// Progress is the number of the newest open level. With 4 stored, entries 0 to 4 are open, 5 to 15
// are shut and 4 pulses. A stored 16 means that level 15 is won too: all are open and none is
// newest, so nothing pulses. Without MainTut nothing pulses either.
TEST_F(LevelScreen, PerMapRefreshOpensPositionsUpToTheStoredValue) {
    struct Case {
        bool tutorial_done;
        int stored;  // -1: missing
        int open_up_to;
        int pulse_at;  // -1: none
    } cases[] = {{false, -1, 1, -1}, {true, -1, 1, 1}, {true, 4, 4, 4}, {true, 16, 15, -1}, {true, 20, 15, -1},
                 // Below the first level: read as 1, and left as stored.
                 {true, 0, 1, 1}, {true, -4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored * 10 + c.tutorial_done);
        rt.prefs().delete_all();
        if (c.tutorial_done) rt.prefs().set_int("MainTut", 1);
        for (int m = 0; m < 4; ++m)
            if (c.stored >= 0) rt.prefs().set_int("levels_unlocked" + std::to_string(m), c.stored);
        // The screen is built once and reused, so a refresh must also undo the one before it:
        // after the case with 20 opens all entries, the case with 0 has to shut 2 to 15 again.
        if (!screen) build();
        pager->CheckLockUnlockPlease();
        // A missing key reads as 1 after the refresh, while 0, 16 and 20 come back unchanged. The
        // limits apply to what is drawn, not to what is stored.
        EXPECT_EQ(rt.prefs().get_int("levels_unlocked2"), c.stored < 0 ? 1 : c.stored);
        for (int m = 0; m < 4; ++m)
            for (int k = 0; k <= 15; ++k) {
                const bool is_open = k <= c.open_up_to;
                ASSERT_EQ(open(m, k).active_self(), is_open) << m << "/" << k;
                ASSERT_EQ(shut(m, k).active_self(), !is_open) << m << "/" << k;
                if (is_open) {
                    EXPECT_EQ(level_of(m, k), k);
                    EXPECT_EQ(open_label(m, k), std::to_string(k));
                    EXPECT_EQ(pulses(m, k), k == c.pulse_at) << m << "/" << k;
                } else {
                    EXPECT_EQ(shut_label(m, k), std::to_string(k));
                }
            }
    }
}

// No screen is needed: the count comes from the argument and the static mission_no. For mission 1
// a total of 20 leaves 5, the 15 levels of the map before it being taken off, and a total of 10
// gives 0 instead of -5.
TEST_F(LevelScreen, MissionLevelCountFollowsTheSelectedMission) {
    struct Case {
        int mission, global, count;
    } cases[] = {{0, 7, 7}, {0, 20, 20}, {1, 20, 5}, {1, 10, 0}, {1, 40, 40}, {2, 30, 0}};
    for (const Case& c : cases) {
        game::main_menu_1::mission_no = c.mission;
        EXPECT_EQ(level_selection_locking::levels_in_selected_mission(c.global), c.count) << c.mission << " " << c.global;
    }
}

// The three stored values differ so that the source of the drawing shows. Page 2 covers (2 - 1) *
// 5 + 1 = 6 up to 10. Map 2's own 7 opens just 6 and 7 there, while 30 or map 0's 12 would open
// all five.
TEST_F(LevelScreen, PageRefreshDrawsThePageOfTheMapOnScreenFromThatMapsOwnProgress) {
    // The global counter counts the levels of every map: it must not draw any map's page.
    rt.prefs().set_int("levels_unlocked", 30);
    rt.prefs().set_int("levels_unlocked0", 12);
    rt.prefs().set_int("levels_unlocked2", 7);
    rt.prefs().set_int("MainTut", 1);
    build();
    Text& label = create_object("page_label", pages[1]).add<Text>();
    pager->page_label = label;
    game::GameManager::MapSelected = 2;
    pager->CheckLoackUnlock(2);  // levels 6 to 10, at their own places in the row
    for (int i = 6; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(open(2, i).active_self(), i <= 7);
        EXPECT_EQ(shut(2, i).active_self(), i > 7);
        if (i <= 7) {
            EXPECT_EQ(level_of(2, i), i);
            EXPECT_EQ(open_label(2, i), std::to_string(i));
            EXPECT_EQ(pulses(2, i), i == 7);
        } else {
            EXPECT_EQ(shut_label(2, i), std::to_string(i));
        }
        // The other maps keep what their own refresh drew (map 0 is open to 12).
        EXPECT_TRUE(open(0, i).active_self());
    }
    EXPECT_EQ(label.text, "6 - 10");
    // The page object checked is pages[1], the one that holds the label, although page 2 was asked
    // for.
    EXPECT_TRUE(pages[1]->active_self());
    pager->CheckLoackUnlock(3);
    EXPECT_EQ(label.text, "11 - 15");
    EXPECT_TRUE(shut(2, 15).active_self());
}

// This refresh draws all four maps from the one global counter and writes "LEVEL 7", where the
// per-map refresh writes a bare "7". It is called by hand after build(), so the checks see its
// drawing and not what enabling left behind.
TEST_F(LevelScreen, FullRefreshPulsesTheNewestLevelOnceTheTutorialIsDone) {
    rt.prefs().set_int("levels_unlocked", 7);
    rt.prefs().set_int("MainTut", 1);
    build();
    locking->HelloWorld();
    EXPECT_EQ(locking->levels_unlocked, 7);
    for (int m = 0; m < 4; ++m)
        for (int i = 1; i <= 15; ++i) {
            ASSERT_EQ(open(m, i).active_self(), i <= 7);
            ASSERT_EQ(shut(m, i).active_self(), i > 7);
            if (i <= 7) {
                EXPECT_EQ(pulses(m, i), i == 7);
            }
            EXPECT_EQ(i <= 7 ? open_label(m, i) : shut_label(m, i), "LEVEL " + std::to_string(i));
        }
}

// The start page is the progress, held within 1 to 15, divided by 5 and rounded up: 5 is the last
// level of page 1, 6 starts page 2, and 16 or 40 count as 15 and give page 3. A missing value
// counts as level 1.
TEST_F(LevelScreen, StartPageHoldsTheNewestLevelOfTheMapOnScreen) {
    struct Case {
        int stored;  // the map's progress; -1: missing
        int page;
    } cases[] = {{-1, 1}, {3, 1}, {5, 1}, {6, 2}, {12, 3}, {15, 3}, {16, 3}, {40, 3}};
    build(false);
    rt.prefs().set_int("levels_unlocked", 52);  // every map's levels together: no page of one map
    game::GameManager::MapSelected = 3;
    for (const Case& c : cases) {
        if (c.stored < 0) rt.prefs().delete_key("levels_unlocked3");
        else rt.prefs().set_int("levels_unlocked3", c.stored);
        screen->set_active(true);
        EXPECT_EQ(pager->count, c.page) << c.stored;
        for (auto* p : pages) EXPECT_FALSE(p->active_self());
        // The page is chosen on enabling, so the screen must be switched off again; otherwise the
        // next case's set_active(true) would change nothing and the old count would stay.
        screen->set_active(false);
    }
}

// With nothing stored the pager starts at page 1. Going back from there gives 3, and going forward
// from 3 gives 1. The total of exactly 2 clicks also shows that enabling the screen makes no
// sound.
TEST_F(LevelScreen, PagesWrapAndEachChangeClicksAndTriggersTheSlide) {
    build();
    ASSERT_EQ(pager->count, 1);
    pager->pre_btn_click();
    EXPECT_EQ(pager->count, 3);
    EXPECT_TRUE(pages[1]->get<Animator>()->trigger_set("pre"));
    pager->next_btn_click();
    EXPECT_EQ(pager->count, 1);
    EXPECT_TRUE(pages[1]->get<Animator>()->trigger_set("next"));
    EXPECT_EQ(sounds->clicks, 2);
}

// The limit is strict: 500 pixels either way leaves the page alone, and 501 changes it. A swipe to
// the right from page 1 wraps to 3, and 1000 pixels still move by one page only.
TEST_F(LevelScreen, SwipesPageOnlyBeyondFiveHundredPixels) {
    build();
    struct Case {
        float dx;
        int page;
    } cases[] = {{500, 1}, {-500, 1}, {501, 2}, {-501, 3}, {-1000, 3}};
    for (const Case& c : cases) {
        pager->count = 1;
        // d = start x - end x: a swipe to the left (d > 500) pages forward.
        rt.input().set_touches({Touch{0, TouchPhase::began, {700, 300}}});
        // Each touch phase gets its own frame. Without this one, the second set_touches would
        // replace the start of the touch before the pager had seen it.
        rt.frame(1.0 / 60);
        rt.input().set_touches({Touch{0, TouchPhase::ended, {700 - c.dx, 300}}});
        rt.frame(1.0 / 60);
        rt.input().set_touches({});
        EXPECT_EQ(pager->count, c.page) << c.dx;
    }
}

// The tap leaves 100 as the last start the pager saw. The next touch begins at 1200 while the
// screen is off. If its release were measured from the old start, the difference would be 100 -
// 1200 = -1100, well past 500, and the page would turn.
TEST_F(LevelScreen, ATouchThatBeganOnAnotherScreenIsNoSwipe) {
    build();
    auto tap = [&](float x) {
        rt.input().set_touches({Touch{0, TouchPhase::began, {x, 60}}});
        rt.frame(1.0 / 60);
        rt.input().set_touches({Touch{0, TouchPhase::ended, {x, 60}}});
        rt.frame(1.0 / 60);
        rt.input().set_touches({});
    };
    tap(100);  // BACK, on the left
    screen->set_active(false);
    // On the map selection a map far to the right is touched; its release shows this screen.
    rt.input().set_touches({Touch{0, TouchPhase::began, {1200, 300}}});
    rt.frame(1.0 / 60);
    screen->set_active(true);
    // The page is read after enabling, because enabling chooses it anew; a value read earlier
    // could differ for that reason alone.
    const int page = pager->count;
    rt.input().set_touches({Touch{0, TouchPhase::ended, {1200, 300}}});
    rt.frame(1.0 / 60);
    rt.input().set_touches({});
    EXPECT_EQ(pager->count, page);
    EXPECT_EQ(sounds->clicks, 0);
}

// Text that is a plain number is used but still logged, so "7" opens 7 levels. "seven" and " 3",
// with its leading space, count as 1. Of the numbers, -12 is raised to 1 and 999 is lowered to 15.
TEST_F(LevelScreen, StoredProgressThatIsNoSoundLevelShowsClampedIsLoggedAndIsKept) {
    build(false);
    struct Case {
        std::string text;  // stored as text; empty: an int below
        int number;
        int open_up_to;
    } cases[] = {{"7", 0, 7}, {"seven", 0, 1}, {"", -12, 1}, {"", 999, 15}, {" 3", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::to_string(c.number));
        // Each case names the same key in the log, so a message left from the case before would
        // satisfy the check below.
        rt.log().clear();
        if (c.text.empty()) rt.prefs().set_int("levels_unlocked1", c.number);
        else rt.prefs().set_string("levels_unlocked1", c.text);
        screen->set_active(true);
        for (int k = 1; k <= 15; ++k) ASSERT_EQ(open(1, k).active_self(), k <= c.open_up_to) << k;
        EXPECT_TRUE(rt.log().contains("levels_unlocked1")) << "the log names the key";
        if (c.text.empty()) EXPECT_EQ(rt.prefs().get_int("levels_unlocked1"), c.number);
        else EXPECT_EQ(rt.prefs().get_string("levels_unlocked1"), c.text);
        screen->set_active(false);
    }
}

// A map opens when the one before it stands at 16, one past its last level, or when it has
// progress of its own. The first map is open even with nothing stored.
TEST_F(LevelScreen, EachMapOpensWhenTheMapBeforeItIsFinished) {
    struct Case {
        int stored[4];  // per map; 0: missing
        // This counter runs over all the maps together: with map 0 finished and map 1 at level 5
        // it is 15 + 5 = 20, and with three maps finished it is 45 + 1 = 46.
        int overall;    // 0: missing
        bool open[4];
    } cases[] = {
        {{0, 0, 0, 0}, 0, {true, false, false, false}},
        {{15, 0, 0, 0}, 15, {true, false, false, false}},  // level 15 of map 0 not won yet
        {{16, 0, 0, 0}, 16, {true, true, false, false}},
        {{16, 5, 0, 0}, 20, {true, true, false, false}},
        {{16, 16, 16, 0}, 46, {true, true, true, true}},
        {{16, 16, 16, 16}, 61, {true, true, true, true}},
        // The overall counter alone opens nothing; a map with progress of its own stays open.
        {{1, 0, 0, 0}, 30, {true, false, false, false}},
        {{1, 0, 4, 0}, 4, {true, false, true, false}},
    };
    GameObject& cam = create_object("cam");
    cam.set_tag("MainCamera");
    auto& s = cam.add<Sounds>();
    GameObject& maps = create_object("MapSelection");
    maps.set_active(false);
    auto& locks = maps.add<game::mission_sel_locking>();
    for (int i = 0; i < 4; ++i) {
        locks.mission_unlocked.emplace_back(&create_object("open", &maps));
        locks.mission_locked.emplace_back(&create_object("shut", &maps));
    }
    for (const Case& c : cases) {
        // A 0 in the table means that the key is absent, so the keys of the case before have to go
        // first.
        rt.prefs().delete_all();
        for (int m = 0; m < 4; ++m)
            if (c.stored[m]) rt.prefs().set_int("levels_unlocked" + std::to_string(m), c.stored[m]);
        if (c.overall) rt.prefs().set_int("levels_unlocked", c.overall);
        maps.set_active(true);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(locks.mission_unlocked[std::size_t(i)]->active_self(), c.open[i]) << c.stored[0] << " map " << i;
            EXPECT_EQ(locks.mission_locked[std::size_t(i)]->active_self(), !c.open[i]);
        }
        EXPECT_EQ(locks.levels_unlocked, c.overall ? c.overall : 1);
        maps.set_active(false);
    }
    // Each of the 8 cases enables the panel once, and that gives one click per map, 32 in all. A
    // case added to the table changes this number.
    EXPECT_EQ(s.clicks, 8 * 4);
}

// With 4 stored, level 4 lies at x = 400 and the reference at 100, so the row has to move by 300
// to the left. A finished map, stored as 16, has no newest level; the target is then level 1,
// which already sits on the reference, and the distance is 0.
TEST_F(LevelScreen, AutoScrollBringsTheNewestLevelToTheReferenceInTwentyFrames) {
    struct Case {
        int stored, target;
    } cases[] = {{4, 4}, {16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        rt.prefs().set_int("MainTut", 1);
        rt.prefs().set_int("levels_unlocked1", c.stored);
        if (!screen) build();
        GameObject& row = create_object("row", screen);
        // These buttons hang under the screen and not under the row, so they stay put while the
        // row scrolls. That is why the end of the scroll is checked on the row's own position.
        for (int k = 0; k <= 15; ++k) open(1, k).transform().set_position({100.0f * float(k), 0, 0});
        GameObject& com = create_object("Com1", screen);
        com.transform().set_position({100, 0, 0});
        row.set_active(false);
        auto& scroller = row.add<game::LevelSelectionScroll>();
        scroller.MissionNum = 1;
        scroller.Com1 = &com;
        scroller.panel = &row;
        row.set_active(true);
        rt.frame(1.0 / 60);  // the routine waits one frame
        rt.frame(1.0 / 60);
        EXPECT_EQ(scroller.UnLocked_Level, c.target);
        EXPECT_FLOAT_EQ(scroller.distance, 100.0f * float(c.target - 1));
        // The 25 frames leave a few to spare over the 20 that the scroll takes.
        for (int i = 0; i < 25; ++i) rt.frame(1.0 / 60);
        EXPECT_FALSE(scroller.start);
        EXPECT_NEAR(row.transform().position().x, -100.0f * float(c.target - 1), 1e-3);
        row.set_active(false);
        EXPECT_NEAR(row.transform().position().x, 0, 1e-3);  // put back
        destroy(row);
        destroy(com);
        rt.frame(1.0 / 60);
    }
}

// No frame runs between opening and closing, so the scroll has not begun. The row starts away from
// the origin so that a wrong put back to 0, 0 would show.
TEST_F(LevelScreen, ARowClosedBeforeItsScrollBeganStaysWhereItIs) {
    build();
    GameObject& row = create_object("row", screen);
    row.transform().set_position({-250, 40, 0});
    row.set_active(false);
    auto& scroller = row.add<game::LevelSelectionScroll>();
    scroller.panel = &row;
    row.set_active(true);
    row.set_active(false);  // before the routine's first frame
    EXPECT_FLOAT_EQ(row.transform().position().x, -250);
    EXPECT_FLOAT_EQ(row.transform().position().y, 40);
}

}  // namespace

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/levelSelection_Scroll.hpp"

namespace {

using namespace engine;

// A row of 6 buttons 100 apart on a content panel; the middle collider 250 to the right.
struct SelfScrollingRow : ::testing::Test {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    GameObject* holder = nullptr;
    game::levelSelection_Scroll* row = nullptr;
    RectTransform* content = nullptr;
    // The progress is stored and the row wired up before the holder is switched on, because
    // enabling reads the counter and takes the physics off the older buttons.
    void build(int unlocked) {
        rt.prefs().set_int("levels_unlocked", unlocked);
        GameObject& canvas = make_canvas("c");
        content = make_rect("content", canvas, {0, 0}, {700, 100}).get<RectTransform>();
        GameObject& mid = make_rect("mid", canvas, {250, 0}, {10, 10});
        auto& mid_box = mid.add<BoxCollider2D>(Vec2{10, 10});
        mid_box.is_trigger = true;
        holder = &create_object("row");
        holder->set_active(false);
        row = &holder->add<game::levelSelection_Scroll>();
        row->panel = content;
        row->mid_coll = &mid_box;
        for (int k = 0; k < 6; ++k) {
            Button& b = make_button("level_" + std::to_string(k), content->game_object(), {100.0f * float(k), 0}, {80, 80});
            // The bodies are kinematic and the colliders are triggers, so a button can meet the
            // middle without falling or being pushed away; only the content panel moves it.
            b.game_object().add<Rigidbody2D>().is_kinematic = true;
            b.game_object().add<BoxCollider2D>(Vec2{80, 80}).is_trigger = true;
            row->unlocked.emplace_back(&b.game_object());
            row->bttn.emplace_back(&b);
        }
        holder->set_active(true);
    }
};

// The middle at 250 lies between button 2 at 200 and button 3 at 300. The colliders of 1 and 2 are
// gone, so they cannot end the scroll; button 3, the newest, has to do it.
TEST_F(SelfScrollingRow, RunsUntilTheNewestButtonMeetsTheMiddleAndGivesBackPhysicsWhenClosed) {
    build(3);
    // Buttons 1 and 2 gave up their physics; 0 and 3 on keep theirs.
    rt.frame(1.0 / 60);
    EXPECT_EQ(row->unlocked[1]->get<BoxCollider2D>(), nullptr);
    EXPECT_EQ(row->unlocked[2]->get<Rigidbody2D>(), nullptr);
    EXPECT_NE(row->unlocked[3]->get<BoxCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(row->coll_size_x, 80);
    // The limit of 600 frames, ten seconds of game time, keeps a row that never stops from hanging
    // the test; the check after the loop then fails.
    for (int i = 0; i < 600 && row->start; ++i) rt.frame(1.0 / 60);
    EXPECT_FALSE(row->start);
    EXPECT_FLOAT_EQ(row->speed, 10);
    rt.frame(1.0 / 60);
    EXPECT_EQ(row->unlocked[3]->get<BoxCollider2D>(), nullptr);
    holder->set_active(false);
    for (int k = 1; k < 6; ++k) {
        // This one is an ASSERT because the next line reads the collider's size through the
        // pointer. The size matters too: a collider given back must be 80 wide again.
        ASSERT_NE(row->unlocked[std::size_t(k)]->get<BoxCollider2D>(), nullptr) << k;
        EXPECT_FLOAT_EQ(row->unlocked[std::size_t(k)]->get<BoxCollider2D>()->size.x, 80);
        EXPECT_NE(row->unlocked[std::size_t(k)]->get<Rigidbody2D>(), nullptr);
    }
}

// Physics is taken from button 1 up to the one before the newest. With 3 open that is 1 and 2;
// with 1 open the range is empty. The scroll is still running, since button 1 at 100 has not
// reached the middle.
TEST_F(SelfScrollingRow, WithOneLevelOpenNoButtonLosesPhysicsOnEnable) {
    build(1);
    rt.frame(1.0 / 60);
    for (int k = 0; k < 6; ++k) EXPECT_NE(row->unlocked[std::size_t(k)]->get<BoxCollider2D>(), nullptr) << k;
    EXPECT_TRUE(row->start);
}

// The step is a fixed fifth of the remaining way: from 0 towards -100 it lands on -20. A step
// multiplied by the scaled frame time would be zero here and the panel would not move.
TEST_F(SelfScrollingRow, APausedGameStillEasesAFifthOfTheWayPerFrame) {
    build(1);
    rt.time().set_time_scale(0);
    content->set_anchored_position({0, 0});
    row->LerpToBttn(-100);
    EXPECT_NEAR(content->anchored_position().x, -20, 1e-4);
}

}  // namespace
