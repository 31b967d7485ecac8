// Every panel of the menu works on the keys alone: from the control the first arrow focuses,
// the arrows lead to every control the panel offers, and Esc leads back out of it.

#include "engine/ui/event_system.hpp"
#include "keys_walk.hpp"
#include "menu_fixture.hpp"

namespace menu_test {

using namespace engine;

struct MenuKeys : MenuFixture {
    Navigator& nav() { return rt.ui_events().navigator(); }

    // Every control of the panel now on top is reached; Esc closes it and shows `back_to`.
    void check_panel(const std::string& panel, const std::string& back_to) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(shown(panel));
        keys_walk::expect_every_control_reached(nav());
        EXPECT_TRUE(nav().cancel()) << "no way back on Esc";
        frames(2);
        EXPECT_FALSE(shown(panel));
        EXPECT_TRUE(shown(back_to));
    }
};

TEST_F(MenuKeys, EveryMenuPanelIsWalkedByTheArrowsAndLeftWithEsc) {
    rt.prefs().set_int("yes_no_rate_us", 1);  // asked already: the exit prompt comes at once
    load_menu();
    const std::string main = "MenuCanvas/main_menu_panel";
    // Beside the main panel.
    struct Trip {
        const char* open;
        const char* panel;
    };
    const Trip trips[] = {
        {"MenuCanvas/main_menu_panel/language_change", "MenuCanvas/languages_panel"},
        {"MenuCanvas/main_menu_panel/open_armory", "MenuCanvas/Weapon_Selection"},
        {"MenuCanvas/main_menu_panel/store_open_0", "MenuCanvas/store_panel"},
        {"MenuCanvas/main_menu_panel/nec_open", "MenuCanvas/nec_panel"},
        {"MenuCanvas/main_menu_panel/exit", "MenuCanvas/rate_us_panel"},
        {"MenuCanvas/main_menu_panel/open_share_panel", "MenuCanvas/share_panel"},
        {"MenuCanvas/main_menu_panel/play_btn_presssed", "MenuCanvas/MapSelection"},
    };
    for (const Trip& t : trips) {
        press(t.open);
        frames(2);
        check_panel(t.panel, main);
    }
    // The main panel's own controls (its Esc asks to quit: the exit prompt above).
    {
        SCOPED_TRACE("main panel");
        keys_walk::expect_every_control_reached(nav());
    }
    // One deeper: a map's levels, a gun's upgrades.
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    frames(2);
    check_panel("MenuCanvas/level_selection_panel", "MenuCanvas/MapSelection");
    check_panel("MenuCanvas/MapSelection", main);
    press("MenuCanvas/main_menu_panel/open_armory");
    press("MenuCanvas/Weapon_Selection/gun_1/unlocked_1/upgrade_btn_pressed_1");
    frames(2);
    check_panel("MenuCanvas/Weapon_Upgrade_panel", "MenuCanvas/Weapon_Selection");
    check_panel("MenuCanvas/Weapon_Selection", main);
}

TEST_F(MenuKeys, TheFirstArrowOnALevelPageFocusesTheMapsNewestLevel) {
    rt.prefs().set_int("levels_unlocked0", 4);
    rt.prefs().set_int("levels_unlocked", 4);
    rt.prefs().set_int("MainTut", 1);
    load_menu();
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    frames(2);
    nav().move(NavDirection::right);
    ASSERT_NE(nav().focused(), nullptr);
    EXPECT_EQ(nav().focused()->game_object().name(), "LevelButtonPressed_4");
    frames(30);  // the row scrolls it to its first slot
    EXPECT_EQ(nav().focused()->game_object().name(), "LevelButtonPressed_4") << "the focus stays through the scroll";
    EXPECT_TRUE(nav().focus_rect().has_value());
}

TEST_F(MenuKeys, EverySettingsPageIsWalkedByTheArrowsFromItsTab) {
    load_menu();
    for (const char* tab : {"tab_settings_general", "tab_settings_controls", "tab_settings_keys", "tab_settings_video"}) {
        SCOPED_TRACE(tab);
        press("MenuCanvas/main_menu_panel/setting_btn_pressed");
        press("*/" + std::string(tab));
        frames(2);
        check_panel("MenuCanvas/setting_menu_panel", "MenuCanvas/main_menu_panel");
    }
}

}  // namespace menu_test
