// The in-level interface: auto-shoot and pause, health and timer displays, the level end once,
// the consumable buttons, leaving the level.

#include "hud_fixture.hpp"

#include "game/core/GameManager1.hpp"

namespace hud_test {
namespace {

struct AutoShootCase {
    const char* name;
    int stored;  // -1: "AutoShoot" missing
    std::vector<std::string> presses;
    bool allowed, active;
    const char* sprite;
    int stored_after;
};

struct AutoShoot : HudFixture, ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShoot, SwitchAndPauseLeaveTheseStates) {
    const AutoShootCase& c = GetParam();
    if (c.stored >= 0) rt.prefs().set_int("AutoShoot", c.stored);
    build();
    frame();
    for (const std::string& p : c.presses) {
        if (p == "switch") gui->AutoShootButtonPressed();
        if (p == "pause") gui->paused_btn_pressed();
        if (p == "resume") gui->resume_pressed();
    }
    EXPECT_EQ(crosshair->IsAutoShootAllowed, c.allowed);
    EXPECT_EQ(gui->Active, c.active);
    EXPECT_EQ(gui->AutoShootImage->sprite.name, c.sprite);
    EXPECT_EQ(rt.prefs().get_int("AutoShoot", -1), c.stored_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoShoot,
    ::testing::Values(AutoShootCase{"missing_on_and_written", -1, {}, true, true, "on", 1},
                      AutoShootCase{"stored_0_off", 0, {}, false, false, "off", 0},
                      AutoShootCase{"switch_from_on", 1, {"switch"}, false, false, "off", 0},
                      AutoShootCase{"pause_when_on_shows_off_pref_untouched", 1, {"pause"}, false, false, "off", 1},
                      AutoShootCase{"pause_when_off_shows_on_but_stays_off", 0, {"pause"}, false, true, "on", 0},
                      // Resume brings back the setting in force before the pause, and shows it.
                      AutoShootCase{"on_pause_resume_is_on_again", 1, {"pause", "resume"}, true, true, "on", 1},
                      AutoShootCase{"off_pause_resume_shows_off", 0, {"pause", "resume"}, false, false, "off", 0},
                      AutoShootCase{"off_pause_resume_then_a_press_turns_it_on", 0, {"pause", "resume", "switch"}, true, true, "on", 1},
                      AutoShootCase{"switched_off_in_play_stays_off_after_a_pause", 1, {"switch", "pause", "resume"}, false, false, "off", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFixture, PauseStopsTheGameAndResumeRestoresTheInPlayView) {
    build();
    frame();
    gui->paused_btn_pressed();
    EXPECT_EQ(rt.time().time_scale(), 0);
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_TRUE(shown(gui->pause_panel));
    EXPECT_FALSE(shown(gui->ingame_penel));
    EXPECT_FALSE(shown(gui->GamePlayCanvas));
    EXPECT_FALSE(shown(gui->GamePLayUiCanvas));
    EXPECT_EQ(ads->heard, std::vector<std::string>{"ShowInterstitial 3"});
    gui->resume_pressed();
    EXPECT_EQ(rt.time().time_scale(), 1);
    EXPECT_EQ(gui->Mode, 0);
    EXPECT_FALSE(shown(gui->pause_panel));
    EXPECT_TRUE(shown(gui->GamePlayCanvas));
    EXPECT_TRUE(shown(gui->GamePLayUiCanvas));
    EXPECT_TRUE(shown(gui->ingame_penel));  // the coin panel comes back too
    EXPECT_EQ(camera->count("Click"), 2);
    // A second resume, or a pause while paused, changes nothing.
    gui->resume_pressed();
    gui->paused_btn_pressed();
    gui->paused_btn_pressed();
    EXPECT_EQ(ads->heard.size(), 2u);
    EXPECT_EQ(camera->count("Click"), 3);
}

// The moments a level is not in play: before START, after the last death (told at once), and
// between the time running out and its announcement (0.4 s later).
struct NotInPlayCase {
    const char* name;
    bool started;
    const char* end;  // "", "death", "time"
};

struct NotInPlay : HudFixture, ::testing::WithParamInterface<NotInPlayCase> {};

TEST_P(NotInPlay, InLevelControlsDoNothing) {
    const NotInPlayCase& c = GetParam();
    rt.prefs().set_int("AutoShoot", 1);
    build(true, {std::make_shared<AudioClip>("good_job", 1.0f)}, c.started);
    frame();
    if (std::string(c.end) == "death") gui->game_is_ended(false);
    if (std::string(c.end) == "time") gm->game_lost_called();
    rt.time().set_time_scale(0.5f);
    gui->set_items_gui_values(2, 0, 0);
    const std::size_t ads_heard = ads->heard.size();
    gui->paused_btn_pressed();
    gui->resume_pressed();
    gui->air_strike_pressed();
    gui->medi_kit_pressed();
    gui->AutoShootButtonPressed();
    gui->coins_add_pressed();
    EXPECT_EQ(rt.time().time_scale(), 0.5f);
    EXPECT_NE(gui->Mode, 1);
    EXPECT_FALSE(shown(gui->pause_panel));
    EXPECT_FALSE(shown(gui->store_panel));
    EXPECT_FALSE(shown(gui->not_enough_panel));
    EXPECT_EQ(rt.prefs().get_int("AutoShoot"), 1);
    EXPECT_TRUE(camera->heard.empty());
    EXPECT_EQ(ads->heard.size(), ads_heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotInPlay,
                         ::testing::Values(NotInPlayCase{"before_start", false, ""}, NotInPlayCase{"after_the_last_death", true, "death"},
                                           NotInPlayCase{"once_the_time_is_up", true, "time"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudFixture, APauseThatOutlivesTheLevelEndCannotResumeOverTheResults) {
    build();
    frame();
    gui->paused_btn_pressed();
    gui->game_is_ended(false);  // ended while paused (a test's shortcut; play stands still then)
    gui->resume_pressed();
    EXPECT_EQ(gui->Mode, 1);
    EXPECT_FALSE(shown(gui->GamePLayUiCanvas));
}

TEST_F(HudFixture, WithoutAnAdvertObjectNothingIsRequestedAndRemoveAdsDoesNothing) {
    build(false);
    frame();
    gui->paused_btn_pressed();
    gui->remove_ads();
    EXPECT_FALSE(gui->ads_obj);
    // An advert object that appears later is found by remove_ads.
    GameObject& late = create_object("ads_obj");
    late.set_tag("ads_obj");
    auto& heard = late.add<Listener>();
    gui->remove_ads();
    EXPECT_EQ(heard.heard, std::vector<std::string>{"buy_remove_ads"});
}

TEST_F(HudFixture, HealthDisplay) {
    build();
    frame();
    EXPECT_EQ(text(gui->health_value_count), "100");
    struct Case {
        int damage;
        const char* shown;
        int shield;
        float fill;
    } cases[] = {{-20, "100", 20, 1}, {150, "0", 0, 0}, {40, "60", 0, 0.6f}, {0, "100", 0, 1}, {100, "0", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        gui->health_changes(c.damage);
        EXPECT_EQ(text(gui->health_value_count), c.shown);
        EXPECT_EQ(gui->shield_value, c.shield);
        EXPECT_FLOAT_EQ(gui->health_image->fill_amount(), c.fill);
    }
    // The player's health in percent is shown rounded: the health, not the damage.
    struct Percent {
        float percent;
        const char* shown;
    } percents[] = {{82.5f, "83"}, {82.4f, "82"}, {0.4f, "0"}, {0.5f, "1"}, {99.5f, "100"}, {-3, "0"}, {120, "100"}};
    for (const auto& p : percents) {
        gui->show_health_percent(p.percent);
        EXPECT_EQ(text(gui->health_value_count), p.shown) << p.percent;
    }
}

TEST(Timer, ShowsWholeSecondsLeftRoundedUp) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{245, "04:05"}, {10, "00:10"}, {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"},
                 // A part of a second left counts as a whole one: never "xx:60", never "00:00" early.
                 {61.4f, "01:02"}, {59.6f, "01:00"}, {119.5f, "02:00"}, {60.01f, "01:01"}, {0.4f, "00:01"},
                 {0.0001f, "00:01"},
                 // The frame times summed into the clock land a hair off the whole second.
                 {243.00002f, "04:03"}, {242.99998f, "04:03"},
                 // Up is up.
                 {0, "00:00"}, {-2, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(game::InGameGUI::format_time(c.seconds), c.text) << c.seconds;
}

TEST_F(HudFixture, TimerTurnsRedAtTenSecondsAndLosesAtZero) {
    build();
    frame();
    const Vec4 start = gui->time_remain_text->color;
    gui->time_remain = 10.5f;
    gui->update_time_gui();
    EXPECT_EQ(gui->time_remain_text->color, start);
    gui->time_remain = 10;
    gui->update_time_gui();
    EXPECT_EQ(gui->time_remain_text->color, Vec4(1, 0, 0, 1));
    EXPECT_FALSE(gm->is_game_ended());
    gui->time_remain = 30;  // never set back
    gui->update_time_gui();
    EXPECT_EQ(gui->time_remain_text->color, Vec4(1, 0, 0, 1));
    gui->time_remain = 0;
    gui->update_time_gui();
    EXPECT_TRUE(gm->is_game_ended());
    EXPECT_TRUE(game::GameManager::game_end_bool);
}

TEST_F(HudFixture, ASecondLevelEndOnlyRewritesPlayingFirstTime) {
    build();
    frame();
    game::GameManager::soldier_killed = 10;
    rt.prefs().set_int("levels_unlocked0", 5);  // level 1 is no new level: no bonus
    gui->game_is_ended(true);
    rt.prefs().set_int("Playing_first_time", 1);
    gui->game_is_ended(false);  // the timer runs out after the win
    EXPECT_EQ(rt.prefs().get_int("Playing_first_time"), 0);
    EXPECT_TRUE(gui->game_status);
    run_seconds(3);
    const int credited = rt.prefs().get_int("total_coins");
    EXPECT_GE(credited, 200);
    EXPECT_LE(credited, 240);
    EXPECT_TRUE(shown(gui->level_success_panel));
    EXPECT_FALSE(shown(gui->level_fail_panel));
    EXPECT_EQ(rt.prefs().get_int("RunningLevel"), 2);  // one results sequence
    EXPECT_EQ(gui->Mode, 2);
}

TEST_F(HudFixture, ModeTwoComesOneSecondOfGameTimeAfterTheEnd) {
    build();
    frame();
    gui->game_is_ended(false);
    run_seconds(0.98);
    EXPECT_EQ(gui->Mode, 0);
    run_seconds(0.05);
    EXPECT_EQ(gui->Mode, 2);
    EXPECT_EQ(rt.time().time_scale(), 1);  // the end leaves the time scale alone
}

TEST_F(HudFixture, ConsumableButtonsUseTheStockOrOpenTheStore) {
    build();
    frame();
    gui->set_items_gui_values(2, 0, 5);
    EXPECT_EQ(text(gui->air_strike_count), "2");
    EXPECT_EQ(text(gui->medi_kit_count), "0");
    gui->air_strike_pressed();  // no consumables controller in this scene: only the sound
    EXPECT_EQ(camera->count("play_request_air_strike"), 1);
    EXPECT_FALSE(shown(gui->store_panel));
    gui->medi_kit_pressed();  // none left: the store over the in-play panel
    EXPECT_TRUE(shown(gui->store_panel));
    EXPECT_FALSE(shown(gui->ingame_penel));
    EXPECT_EQ(gui->store_panel->get<Listener>()->heard, std::vector<std::string>{"set_prev_panel ingame_penel"});
    EXPECT_EQ(camera->count("Click"), 0);  // neither button clicks
}

TEST_F(HudFixture, LeavingTheLevel) {
    build();
    frame();
    game::GameManager::level_no = 7;
    gui->start();  // the level number is copied when the interface starts
    rt.time().set_time_scale(0);
    gui->next_button_pressed();
    EXPECT_EQ(game::GameManager::level_no, 8);
    EXPECT_TRUE(game::GameManager1::make_weapon_selection);
    EXPECT_EQ(rt.time().time_scale(), 1);
    EXPECT_TRUE(shown(gui->loading_obj));
    gui->restart_btn_pressed();
    gui->home_btn_pressed();
    EXPECT_EQ(loading->heard, (std::vector<std::string>{"start_loading main_menu", "start_loading_loaded", "start_loading main_menu"}));
    EXPECT_EQ(rt.prefs().get_int("Playing_first_time", 1), 0);
}

TEST_F(HudFixture, PermitToFireWaitsThreeTenthsOfGameTime) {
    build();
    frame();
    gui->permit_to_fire();
    rt.time().set_time_scale(0);
    frames(60);
    EXPECT_FALSE(gui->can_fire);
    rt.time().set_time_scale(1);
    frames(17);  // 0.283 s
    EXPECT_FALSE(gui->can_fire);
    frames(2);
    EXPECT_TRUE(gui->can_fire);
}

}  // namespace
}  // namespace hud_test
