// The level's pointer capture as a player meets it in the window: never behind the start panel,
// taken when play begins and by a click on the view (never by a click on a control, and that
// click fires nothing), let go by Tab, Esc, the pause, a panel and the level's end; Esc presses
// the pause button and, while paused, resume. Headless runs never capture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "fps/mouse_look.hpp"
#include "fps/player_controller.hpp"
#include "fps/weapon.hpp"
#include "fps/weapon_set.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/register_game.hpp"

namespace {

using namespace engine;

struct PointerCapture : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    game::InGameGUI* gui = nullptr;
    // A spot of the level view with no control on it (screen pixels, bottom left).
    const Vec2 view{640, 470};

    void load_level(bool window = true, bool tutorial = false) {
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeConfig{.log_echo = false});
        game::install_game(*rt);
        rt->input().set_pointer_lock_available(window);
        if (!tutorial) {
            rt->prefs().set_int("TutFirstLevel", 1);
            rt->prefs().set_int("TutSecondLevel", 1);
        }
        game::GameManager::level_no = 3;
        rt->scenes().load("1");
        frames(3);
        gui = rt->find_of_type<game::InGameGUI>();
        ASSERT_TRUE(gui && gui->manager_script);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    bool locked() const { return rt->input().pointer_locked(); }
    Vec2 centre_of(const char* path) {
        GameObject* o = rt->find_path(path);
        EXPECT_TRUE(o && o->active_in_hierarchy()) << path;
        return o ? o->get<RectTransform>()->canvas_rect().center() : Vec2(0);
    }
    // A press and a release a few frames apart, moving from `from` to `to` in between.
    void click(Vec2 from, std::optional<Vec2> to = {}) {
        rt->input().press_mouse(0, from);
        frames(2);
        if (to) {
            rt->input().move_mouse(*to);
            frames(1);
        }
        rt->input().release_mouse(0, to.value_or(from));
        frames(2);
    }
    void tap(Key k) {
        rt->input().set_key(k, true);
        frames(1);
        rt->input().set_key(k, false);
        frames(1);
    }
    void start() {
        click(centre_of("*/start_the_game"));
        ASSERT_EQ(rt->time().time_scale(), 1.0f);
    }
    fps::Weapon* gun() { return rt->find_of_type<fps::WeaponSet>()->current_weapon(); }
};

TEST_F(PointerCapture, NotBehindTheStartPanelThenTakenWhenPlayBeginsAndMouseLookTurns) {
    ASSERT_NO_FATAL_FAILURE(load_level());
    ASSERT_EQ(rt->time().time_scale(), 0.0f);
    click(view);
    EXPECT_FALSE(locked()) << "behind the start panel";
    fps::MouseLook* look = gui->manager_script->MyPlayer->mouse_look.get();
    const float yaw = look->yaw();
    rt->input().add_mouse_motion({40, 0});
    frames(1);
    EXPECT_EQ(look->yaw(), yaw);

    start();
    EXPECT_TRUE(locked());
    rt->input().add_mouse_motion({40, 0});
    frames(1);
    EXPECT_NEAR(look->yaw(), yaw + 40 * look->sensitivity, 1e-3f);
}

TEST_F(PointerCapture, ReleasesAndWhatTakesThePointerBack) {
    struct Case {
        const char* what;
        std::function<void(PointerCapture&)> act;
        bool click_takes_it_back;
    };
    const Case cases[] = {
        {"Tab", [](PointerCapture& t) { t.tap(Key::tab); }, true},
        {"Esc: the pause", [](PointerCapture& t) { t.tap(Key::escape); }, false},
        {"the focus lost (the window lets go)", [](PointerCapture& t) { t.rt->input().set_pointer_locked(false); }, true},
        {"the store over the level",
         [](PointerCapture& t) {
             t.gui->total_air_strikes = 0;
             t.gui->air_strike_pressed();
             t.frames(1);
         },
         false},
        // A click on the advert opens the promoted game and closes the advert: back in play.
        {"the publisher's advert over the level",
         [](PointerCapture& t) {
             t.rt->find_path("*/Custom_Interstitial/inst_bg")->set_active(true);
             t.frames(1);
         },
         true},
        {"the level's end",
         [](PointerCapture& t) {
             t.gui->manager_script->game_won_called();
             t.frames(1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_level();
        start();
        ASSERT_TRUE(locked());
        c.act(*this);
        EXPECT_FALSE(locked());
        click(view);
        EXPECT_EQ(locked(), c.click_takes_it_back);
    }
}

TEST_F(PointerCapture, OnlyAClickOnTheViewItselfTakesThePointerAndItFiresNothing) {
    load_level();
    start();
    tap(Key::tab);
    ASSERT_FALSE(locked());
    ASSERT_EQ(rt->ui_events().hit_test(view), nullptr) << "the test's spot of the view is covered";

    const Vec2 fire = centre_of("*/FireButton");
    int rounds = gun()->rounds;
    click(fire);
    EXPECT_FALSE(locked()) << "a control takes its own click";
    EXPECT_EQ(gun()->rounds, rounds - 1) << "the fire button fired";

    click(fire, view);
    EXPECT_FALSE(locked()) << "a press that began on a control";
    click(view, fire);
    EXPECT_FALSE(locked()) << "a release over a control";

    rounds = gun()->rounds;
    click(view);
    EXPECT_TRUE(locked());
    EXPECT_EQ(gun()->rounds, rounds) << "the capturing click is no shot";
    // Held while captured, the left button fires.
    rt->input().press_mouse(0, view);
    frames(2);
    rt->input().release_mouse(0, view);
    frames(1);
    EXPECT_LT(gun()->rounds, rounds);
}

TEST_F(PointerCapture, EscPausesAndResumesAndPlayTakesThePointerAgain) {
    load_level();
    start();
    tap(Key::escape);
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_EQ(rt->time().time_scale(), 0.0f);
    EXPECT_TRUE(rt->find_path("*/pause_panel")->active_self());
    EXPECT_FALSE(locked());

    tap(Key::escape);
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_EQ(rt->time().time_scale(), 1.0f);
    EXPECT_FALSE(rt->find_path("*/pause_panel")->active_self());
    EXPECT_TRUE(locked()) << "back in play";

    // The pause button clicked with the pointer free works as Esc does.
    tap(Key::tab);
    click(centre_of("*/PauseButton"));
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_FALSE(locked());
    click(centre_of("*/resume_pressed"));
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_TRUE(locked());

    // Restart from the pause: Esc no longer resumes under the loading panel.
    tap(Key::escape);
    ASSERT_EQ(gui->Mode, 1);
    ASSERT_TRUE(rt->find_path("*/pause_panel/restart_btn_pressed")->get<Button>()->click());
    rt->input().set_key(Key::escape, true);
    frames(1);
    EXPECT_TRUE(rt->find_path("*/loading_obj")->active_in_hierarchy());
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_TRUE(rt->find_path("*/pause_panel")->active_self());
    EXPECT_FALSE(locked());
}

TEST_F(PointerCapture, EscWithoutAPauseButtonOnlyLetsThePointerGo) {
    load_level(true, true);  // the training level hides the pause button
    start();
    ASSERT_TRUE(locked());
    ASSERT_FALSE(rt->find_path("*/PauseButton")->active_in_hierarchy());
    tap(Key::escape);
    EXPECT_FALSE(locked());
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_EQ(rt->time().time_scale(), 1.0f);
}

TEST_F(PointerCapture, HeadlessRunsNeverCapture) {
    load_level(false);
    start();
    click(view);
    EXPECT_FALSE(locked());
}

TEST_F(PointerCapture, LeavingTheLevelLetsGo) {
    load_level();
    start();
    ASSERT_TRUE(locked());
    rt->scenes().load("main_menu");
    frames(2);
    EXPECT_FALSE(locked());
}

}  // namespace
