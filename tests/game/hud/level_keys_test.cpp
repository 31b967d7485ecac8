// The level's panels on the keys alone: the start panel, the pause panel, the results of a won
// and of a lost level and their immediate-mode deals, each walked by the arrows to every control
// it offers; Enter presses, Esc leaves the pause and the deals. The tutorial's hints for the
// touch-only controls name their keys while keys or a controller play.

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "fps/controls.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/level/GameManager.hpp"
#include "game/register_game.hpp"
#include "tests/game/frontend/keys_walk.hpp"

namespace {

using namespace engine;

struct LevelKeys : ::testing::Test {
    std::unique_ptr<Runtime> rt;
    game::InGameGUI* gui = nullptr;

    void load_level() {
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeConfig{.log_echo = false});
        game::install_game(*rt);
        rt->prefs().set_int("TutFirstLevel", 1);
        rt->prefs().set_int("TutSecondLevel", 1);
        game::GameManager::level_no = 3;
        rt->scenes().load("1");
        frames(3);
        gui = rt->find_of_type<game::InGameGUI>();
        ASSERT_TRUE(gui && gui->manager_script);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(1.0 / 60);
    }
    void tap(Key k) {
        rt->input().set_key(k, true);
        frames(1);
        rt->input().set_key(k, false);
        frames(1);
    }
    Navigator& nav() { return rt->ui_events().navigator(); }
    bool shown(const char* path) {
        GameObject* o = rt->find_path(path);
        return o && o->active_in_hierarchy();
    }
    // Enter on the start panel starts the level.
    void start_on_keys() {
        ASSERT_TRUE(shown("*/start_the_game"));
        Selectable* start = rt->find_path("*/start_the_game")->get<Selectable>();
        tap(Key::down);
        ASSERT_EQ(nav().focused(), start) << "the first arrow shows START";
        keys_walk::expect_every_control_reached(nav());
        ASSERT_TRUE(nav().focus(*start));
        tap(Key::enter);
        ASSERT_EQ(rt->time().time_scale(), 1.0f) << "Enter started the level";
    }
    // The immediate-mode deals opened from the results: their buttons take the focus, Esc
    // closes them and the results take the keys again.
    void deals_on_keys(const char* open) {
        SCOPED_TRACE(open);
        ASSERT_TRUE(nav().focus(*rt->find_path(open)->get<Selectable>()));
        tap(Key::enter);
        frames(2);
        ASSERT_FALSE(rt->gui().items().empty()) << "the deals draw";
        tap(Key::down);
        EXPECT_FALSE(nav().focused_gui_button().empty()) << "an immediate-mode button has the focus";
        tap(Key::escape);
        frames(2);
        EXPECT_TRUE(rt->gui().items().empty()) << "Esc closed the deals";
        EXPECT_TRUE(nav().focus(*rt->find_path(open)->get<Selectable>())) << "the results take the keys again";
    }
};

TEST_F(LevelKeys, TheStartAndPausePanelsAndAWonLevelsResultsWorkOnTheKeys) {
    load_level();
    start_on_keys();
    tap(Key::escape);
    ASSERT_EQ(gui->Mode, 1);
    {
        SCOPED_TRACE("pause panel");
        keys_walk::expect_every_control_reached(nav());
        tap(Key::escape);
        EXPECT_EQ(gui->Mode, 0) << "Esc resumes";
    }
    gui->manager_script->CallGameWon();
    frames(4 * 60);
    ASSERT_TRUE(shown("*/level_success_panel"));
    {
        SCOPED_TRACE("won");
        keys_walk::expect_every_control_reached(nav());
        deals_on_keys("*/level_success_panel/open_store1");
    }
}

TEST_F(LevelKeys, ALostLevelsResultsWorkOnTheKeys) {
    load_level();
    start_on_keys();
    gui->manager_script->game_lost_called();
    frames(4 * 60);
    ASSERT_TRUE(shown("*/level_fail_panel"));
    keys_walk::expect_every_control_reached(nav());
    deals_on_keys("*/level_fail_panel/open_store");
}

TEST_F(LevelKeys, TheTutorialsHintsForTouchOnlyControlsNameTheirKeysWhileKeysOrAControllerPlay) {
    rt.reset();
    const struct Case {
        const char* hint;
        const char* touch;
        const char* keys;
        const char* pad;
    } cases[] = {
        {"*/JoyStickPanel", "MOVE WITH THE STICK", "MOVE WITH W A S D", "MOVE WITH LEFT STICK"},
        {"*/FirePanel", "TAP FIRE TO SHOOT", "SHOOT WITH F", "SHOOT WITH RT"},
        {"*/ZoomTut", "TAP SCOPE TO AIM", "AIM WITH RIGHT BUTTON", "AIM WITH LT"},
        {"*/WeaponSwitchAssaultTut", "TAP SWITCH TO CHANGE YOUR GUN", "CHANGE YOUR GUN WITH Q", "CHANGE YOUR GUN WITH X"},
        {"*/WeaponSwitchSniperTut", "TAP SWITCH FOR THE SNIPER RIFLE", "PRESS Q FOR THE SNIPER RIFLE", "PRESS X FOR THE SNIPER RIFLE"},
        {"*/TutorialMian/TutSecondLevel", "SWITCH WEAPONS WITH THE SWITCH BUTTON", "SWITCH WEAPONS WITH Q", "SWITCH WEAPONS WITH X"},
    };
    load_level();
    // The key map as the player has it: fire rebound to F.
    bool bound = false;
    rt->input().actions().bind(fps::actions::fire, 0, Key::f, &bound);
    ASSERT_TRUE(bound);
    for (InputDevice device : {InputDevice::touch, InputDevice::mouse_keyboard, InputDevice::gamepad, InputDevice::touch}) {
        rt->input().set_device(device);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.hint);
            GameObject& box = *rt->find_path(c.hint);
            box.transform().parent()->set_active(true);
            box.set_active(true);
            frames(1);
            const char* want = device == InputDevice::touch ? c.touch : device == InputDevice::gamepad ? c.pad : c.keys;
            EXPECT_EQ(box.transform().find("Text")->get<Text>()->text, want);
            box.set_active(false);
        }
    }
}

}  // namespace
