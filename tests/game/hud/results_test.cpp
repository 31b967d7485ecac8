// The results sequence and its bonuses, the value displays and the rating prompt after a win.

#include "hud_fixture.hpp"

#include "game/hud/rate_us_check.hpp"
#include "game/hud/rate_us_panel.hpp"
#include "game/hud/show_values.hpp"
#include "game/services/links.hpp"
#include "sdk/share_sheet.hpp"

namespace hud_test {
namespace {

// Ends levels through the interface and checks what the player gets afterwards: coins, unlocked
// levels, armour, share and gift offers, and the rating panels. A typical test writes saved
// values, builds and ends a level, lets time run past the waits, then reads panels and saved
// values back. Level and map are static and are set before build(); the kill counters and the
// random seed follow the first frame, just before game_is_ended. Loops destroy the interface
// between cases, but saved values carry over, so a pass rewrites those it needs fresh. The star
// total is tested apart, on a bare runtime.
struct Results : HudFixture {
    // A level of map 2 ended with these counters, the coin rate fixed at r.
    void end_level(bool won, int level, int kills, int rate = 22, int head_shots = 0, int vehicles = 0, int helis = 0) {
        game::GameManager::level_no = level;
        game::GameManager::MapSelected = 2;
        build();
        frame();
        game::GameManager::soldier_killed = kills;
        game::GameManager::head_shot_count = head_shots;
        game::GameManager::humvee_destroyed = vehicles;
        game::GameManager::heli_destroyed = helis;
        // Seeding comes last, so draws made while building or in the first frame cannot shift the
        // rate drawn for the ended level.
        rt.random().reseed(seed_for_rate(rate));
        gui->game_is_ended(won);
    }
};

// The reward is kills times the rate, plus 5 x level + 20 when the level is at or above the map's
// newest one, plus the extras. Level 5 with newest 5 gives 220 + 25 + 20 = 265; with newest 9, two
// head shots, a vehicle and a helicopter it gives 220 + 10 + 5 + 10 = 245.
TEST_F(Results, CoinRewardOfAWin) {
    struct Case {
        int level, map_unlocked, overall, kills, head_shots, vehicles, helis;
        int reward;
    } cases[] = {
        {3, 5, 1, 10, 0, 0, 0, 220},               // below the map's newest level: kills x 22
        {5, 5, 1, 10, 0, 0, 0, 220 + 25 + 20},     // the map's newest level: + 5 L + 20
        {8, 5, 1, 10, 0, 0, 0, 220 + 40 + 20},
        {5, 9, 1, 10, 2, 1, 1, 220 + 10 + 5 + 10},  // head shots 5, vehicles 5, helicopters 10 each
        {2, 9, 1, 0, 0, 0, 0, 0},
        // The overall counter, far ahead from the other maps, does not take the map's bonus away.
        {4, 4, 40, 10, 0, 0, 0, 220 + 20 + 20},
        {3, 4, 2, 10, 0, 0, 0, 220},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        rt.prefs().set_int("levels_unlocked2", c.map_unlocked);
        rt.prefs().set_int("levels_unlocked", c.overall);
        // A balance other than zero shows that the reward is added to it, not written over it.
        rt.prefs().set_int("total_coins", 1000);
        // A fresh interface for each case.
        for (auto& o : rt.objects()) destroy(*o);
        frame();
        end_level(true, c.level, c.kills, 22, c.head_shots, c.vehicles, c.helis);
        // The end is handled after a wait of about one second; 1.1 s gets past that and stops
        // short of the success panel.
        run_seconds(1.1);
        EXPECT_EQ(gui->total_coins, c.reward);
        EXPECT_EQ(rt.prefs().get_int("total_coins"), 1000 + c.reward);
    }
}

// The unlock counters are kept between the steps. The first win raises levels_unlocked2 to 2, so
// the replay of level 1 is below the newest level and earns 220 alone. Map 3 has its own counter
// and pays 5 x 1 + 20 = 25 again.
TEST_F(Results, TheNewLevelBonusIsPaidOnceForEachLevelOfEachMap) {
    // Level 1 of map 2 won twice, then level 1 of map 3: the bonus comes with the first win of
    // each, not with the replay.
    struct Step {
        int map;
        int bonus;
    } steps[] = {{2, 25}, {2, 0}, {3, 25}};
    for (const auto& step : steps) {
        for (auto& o : rt.objects()) destroy(*o);
        frame();
        // The balance does start over, so the sum read below is one step's reward and not a
        // running total.
        rt.prefs().set_int("total_coins", 0);
        game::GameManager::level_no = 1;
        // end_level fixes the map at 2, so its sequence is written out here with the step's map.
        game::GameManager::MapSelected = step.map;
        build();
        frame();
        game::GameManager::soldier_killed = 10;
        rt.random().reseed(seed_for_rate(22));
        gui->game_is_ended(true);
        run_seconds(1.1);
        EXPECT_EQ(rt.prefs().get_int("total_coins"), 220 + step.bonus) << "map " << step.map;
    }
    EXPECT_EQ(rt.prefs().get_int("levels_unlocked2"), 2);
    EXPECT_EQ(rt.prefs().get_int("levels_unlocked3"), 2);
    EXPECT_EQ(rt.prefs().get_int("levels_unlocked"), 3);  // one rise per level opened
}

// A lost level still works out its sum, 10 x 22 + 5 x 5 + 20 = 265, but the saved balance and the
// unlock counter stay as they were.
TEST_F(Results, ALossCreditsNothingAndShowsTheFailurePanelOneSecondAfterTheEnd) {
    rt.prefs().set_int("levels_unlocked", 5);
    rt.prefs().set_int("total_coins", 300);
    rt.prefs().set_int("levels_unlocked2", 5);
    end_level(false, 5, 10);
    rt.time().set_time_scale(0);  // real-time waits run on in a paused game
    // 0.95 s and then 0.1 s more bracket the one-second wait. If the wait ran on game time, the
    // zero time scale would hold it for ever.
    run_seconds(0.95);
    EXPECT_FALSE(shown(gui->level_fail_panel));
    EXPECT_FALSE(rt.prefs().has("TutFirstLevel"));
    run_seconds(0.1);
    EXPECT_TRUE(shown(gui->level_fail_panel));
    EXPECT_FALSE(shown(gui->ingame_penel));
    EXPECT_EQ(gui->total_coins, 265);  // computed, not credited
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 300);
    EXPECT_EQ(rt.prefs().get_int("levels_unlocked2"), 5);
    EXPECT_EQ(rt.prefs().get_int("TutFirstLevel"), 1);
    EXPECT_EQ(rt.prefs().get_int("TutSecondLevel"), 1);
    EXPECT_FALSE(shown(gui->Weapons));
    EXPECT_FALSE(shown(gui->GamePlayCanvas));
    EXPECT_EQ(ads->heard, std::vector<std::string>{"ShowInterstitial 4"});
    // The total is now past the 2.5 s at which a win shows its panel, so a success sequence
    // running beside the failure would be seen here.
    run_seconds(3);
    EXPECT_FALSE(shown(gui->level_success_panel));
    EXPECT_FALSE(rt.prefs().has("RunningLevel"));
}

TEST_F(Results, AWinUnlocksTheNextLevelOfItsMapOnlyFromItsNewestLevel) {
    // Level 5 is the newest of map 2 and moves the counter to 6; level 3 lies below it and moves
    // nothing.
    for (int level : {5, 3}) {
        SCOPED_TRACE(level);
        for (auto& o : rt.objects()) destroy(*o);
        frame();
        // Written again on each pass, since the win of level 5 leaves 6 and 13 behind.
        rt.prefs().set_int("levels_unlocked2", 5);
        rt.prefs().set_int("levels_unlocked1", 5);
        rt.prefs().set_int("levels_unlocked", 12);
        end_level(true, level, 4);
        run_seconds(1.1);
        EXPECT_EQ(rt.prefs().get_int("levels_unlocked2"), level == 5 ? 6 : 5);
        EXPECT_EQ(rt.prefs().get_int("levels_unlocked"), level == 5 ? 13 : 12);  // the overall counter with it
        EXPECT_EQ(rt.prefs().get_int("levels_unlocked1"), 5);  // other maps untouched
        EXPECT_TRUE(rt.audio().was_played("good_job"));
        EXPECT_EQ(ads->heard, std::vector<std::string>{"ShowInterstitial 5"});
        EXPECT_FALSE(shown(gui->level_success_panel));  // 1.5 s later
        // 1.1 + 1.35 = 2.45 s is still short of the panel and 2.55 s is past it: one second to the
        // credit, then 1.5 s. The runs of 2.6 s in the other tests rest on this.
        run_seconds(1.35);
        EXPECT_FALSE(shown(gui->level_success_panel));
        run_seconds(0.1);
        EXPECT_TRUE(shown(gui->level_success_panel));
        // The panel shows the level's own sum, not the saved balance.
        EXPECT_EQ(text(gui->game_end_total_coins), std::to_string(gui->total_coins));
        EXPECT_EQ(text(gui->game_end_enimies_killed_count), "4");
    }
}

// A win adds one to RunningLevel, a missing value counting as 1, and the armour grows by a tenth
// when the new number divides by six: 5 to 6 gives 100 x 1.1 = 110, 11 to 12 gives 110 x 1.1 =
// 121. From 6 to 7 it stays, so the number after the win decides.
TEST_F(Results, WonLevelsRaiseTheArmourOnEverySixth) {
    struct Case {
        int running;  // 0: missing
        float armour;
        int running_after;
        float armour_after;
    } cases[] = {{0, 100, 2, 100}, {4, 100, 5, 100}, {5, 100, 6, 110}, {11, 110, 12, 121}, {6, 100, 7, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.running);
        for (auto& o : rt.objects()) destroy(*o);
        frame();
        if (c.running) rt.prefs().set_int("RunningLevel", c.running);
        else rt.prefs().delete_key("RunningLevel");
        rt.prefs().set_float("PlayerArmour", c.armour);
        end_level(true, 2, 1);
        run_seconds(2.6);
        EXPECT_EQ(rt.prefs().get_int("RunningLevel"), c.running_after);
        EXPECT_EQ(rt.prefs().get_float("PlayerArmour"), c.armour_after);  // single precision
    }
}

TEST_F(Results, ShareThenDoubleCreditsBothAndShowsTwiceTheSum) {
    // With 9 as the newest level, level 2 earns no new-level bonus and the reward is 10 x 22 =
    // 220.
    rt.prefs().set_int("levels_unlocked2", 9);
    rt.prefs().set_int("total_coins", 0);
    end_level(true, 2, 10);
    run_seconds(2.6);
    ASSERT_EQ(rt.prefs().get_int("total_coins"), 220);
    gui->share_game();
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 320);
    EXPECT_EQ(rt.prefs().get_int("share_us_propmt"), 1);
    EXPECT_TRUE(shown(gui->share_added_coins));
    // Doubling credits the level's current sum, which already holds the share reward: 220 + 100 =
    // 320 is added once more and makes 640.
    gui->reward_video_add_coins();
    EXPECT_EQ(rt.prefs().get_int("total_coins"), 320 + 320);
    EXPECT_EQ(text(gui->game_end_total_coins), "640");
    EXPECT_EQ(text(gui->double_coins_text), "640");
    EXPECT_TRUE(shown(gui->doubled_panel));
}

TEST_F(Results, TheResultsShareOffersTheShareRewardOncePerLevel) {
    rt.prefs().set_int("levels_unlocked2", 9);
    rt.prefs().set_int("total_coins", 0);
    end_level(true, 2, 10);
    run_seconds(2.6);
    const int reward = rt.prefs().get_int("total_coins");
    // The share sheet is a single shared instance, so later counts are compared with its present
    // size instead of assuming that it starts empty.
    const std::size_t shares = sdk::ShareSheet::instance().shared().size();
    // The results' share button offers the reward; closing the offer leaves it on offer.
    gui->share_offer_pressed();
    EXPECT_TRUE(shown(gui->share_us_panel));
    gui->share_close_btn();
    gui->share_offer_pressed();
    EXPECT_TRUE(shown(gui->share_us_panel));
    // Opening the offer twice has shared nothing; while the reward is on offer, the button only
    // opens the panel.
    EXPECT_EQ(sdk::ShareSheet::instance().shared().size(), shares);
    gui->share_game();
    EXPECT_EQ(rt.prefs().get_int("total_coins"), reward + 100);
    gui->ok_pressed_share_added_coins();
    // Taken: the button now only shares, and a second share pays nothing.
    gui->share_offer_pressed();
    EXPECT_FALSE(shown(gui->share_us_panel));
    gui->share_game();
    EXPECT_EQ(rt.prefs().get_int("total_coins"), reward + 100);
    EXPECT_EQ(text(gui->game_end_total_coins), std::to_string(gui->total_coins));
    // Three shares: the paid one, the one share_offer_pressed makes directly once the reward is
    // taken, and the unpaid share_game.
    EXPECT_EQ(sdk::ShareSheet::instance().shared().size(), shares + 3);
}

// The empty second argument of build leaves no clip to pick from. The win must cope with that, or
// the sequence would stop before its panel.
TEST_F(Results, AnEmptyGoodJobListPlaysNothingAndTheWinCompletes) {
    build(true, {});
    frame();
    gui->game_is_ended(true);
    run_seconds(2.6);
    EXPECT_TRUE(shown(gui->level_success_panel));
    EXPECT_TRUE(rt.audio().history().empty());
}

TEST_F(Results, GiftCheckClearsTheGiftFlagWhenThereIsNoGiftToShow) {
    game::GameManager::level_no = 4;
    build();
    // The list is indexed by level number, so it takes five entries for level 4 to have one; the
    // others stay empty.
    gui->GiftWeaponPanel.resize(5);
    gui->GiftWeaponPanel[4] = create_object("gift_4");
    frame();
    game::InGameGUI::IsGiftShown = true;
    gui->game_is_ended(true);
    run_seconds(2.6);
    EXPECT_TRUE(game::InGameGUI::IsGiftShown);  // a gift exists for level 4 and is not owned
    // Marks the weapon of level 4 as owned. IsGiftShown is static and is not set again, so the
    // second half starts with the true left by the first.
    rt.prefs().set_int("4weapon", 1);
    for (auto& o : rt.objects()) destroy(*o);
    frame();
    build();
    gui->GiftWeaponPanel = {{}, {}, {}, {}, create_object("gift_4")};
    frame();
    gui->game_is_ended(true);
    run_seconds(2.6);
    EXPECT_FALSE(game::InGameGUI::IsGiftShown);
}

// One row of the rating test. The saved answer is 1 for yes, 0 for no and -1 for none yet; pressed
// is the saved rate_us_pressed flag; the last two fields tell which panel should be open after the
// win.
struct RatingCase {
    int level, answer, pressed;
    bool rate_panel, want_panel;
};

// A yes without a press opens the rating panel at level 9 but not at level 8, and a recorded press
// goes with no panel at level 6. Without an answer the question itself appears, at level 5 but not
// at 3.
TEST_F(Results, RatingPromptAfterAWin) {
    const RatingCase cases[] = {
        {9, 1, 0, true, false},  {8, 1, 0, false, false}, {6, 1, 1, false, false},
        {5, -1, 0, false, true}, {3, -1, 0, false, false},  // levels up to 3 are never asked
        {9, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " answer " << c.answer);
        for (auto& o : rt.objects()) destroy(*o);
        frame();
        rt.prefs().set_int("yes_no_rate_us", c.answer);
        rt.prefs().set_int("rate_us_pressed", c.pressed);
        end_level(true, c.level, 1);
        // Opened by hand, so that the check below can see it closed by the results sequence.
        gui->share_us_panel->set_active(true);
        run_seconds(2.6);
        EXPECT_EQ(shown(gui->rate_us_panel), c.rate_panel);
        EXPECT_EQ(shown(gui->want_to_rate), c.want_panel);
        if (c.answer == 1 && !c.rate_panel) {
            EXPECT_FALSE(shown(gui->share_us_panel));
        }
    }
}

TEST_F(Results, ANoAnswerTurnsTheRatingButtonToMoreGamesAtOnce) {
    build();
    GameObject& b = make_button("rate_us_check", *gui->store_panel->parent(), {0, 0}, {100, 40}).game_object();
    auto& check = b.add<game::rate_us_check>();
    check.icon = b.get<Image>();
    check.more_Games = Sprite("more_games");
    frame();
    game::links::rate_us_link = "https://store.example/rate";
    game::links::more_games_link = "https://store.example/more";
    b.get<Button>()->click();
    EXPECT_EQ(rt.app().opened_urls().back(), "https://store.example/rate");
    EXPECT_NE(check.icon->sprite.name, "more_games");
    // No frame runs between the answer and the checks, so the button must change during this call
    // and not at a later update.
    gui->yes_or_no(0);
    EXPECT_EQ(rt.prefs().get_int("yes_no_rate_us"), 0);
    EXPECT_EQ(check.icon->sprite.name, "more_games");
    b.get<Button>()->click();
    EXPECT_EQ(rt.app().opened_urls().back(), "https://store.example/more");
    // A single binding means the rating handler was replaced; with a second one beside it, a click
    // would run both.
    EXPECT_EQ(b.get<Button>()->on_click.bindings.size(), 1u);
}

// The press goes into the saved values, so it outlasts the interface destroyed below and still
// holds when the next win decides on its panel.
TEST_F(Results, TheInLevelRateButtonRecordsThePressAndNoRatingPanelFollowsLaterWins) {
    rt.prefs().set_int("yes_no_rate_us", 1);
    rt.prefs().set_int("rate_us_pressed", 0);
    end_level(true, 9, 1);
    auto& panel = gui->rate_us_panel->add<game::rate_us_panel>();
    game::links::rate_us_link = "https://store.example/rate";
    run_seconds(2.6);
    ASSERT_TRUE(shown(gui->rate_us_panel));
    panel.rate_us_ingame_pressed();
    EXPECT_FALSE(shown(gui->rate_us_panel));
    EXPECT_EQ(rt.prefs().get_int("rate_us_pressed"), 1);
    EXPECT_EQ(rt.app().opened_urls(), std::vector<std::string>{"https://store.example/rate"});
    for (auto& o : rt.objects()) destroy(*o);
    frame();
    end_level(true, 12, 1);
    run_seconds(2.6);
    EXPECT_FALSE(shown(gui->rate_us_panel));
}

// Closing only hides the panel, no also brings the main menu panel back, and yes asks the
// application to quit.
TEST_F(Results, TheRatingPanelAsTheMenusExitPrompt) {
    build();
    GameObject& main_panel = create_object("MainMenuPanel");
    main_panel.set_active(false);
    auto& panel = gui->rate_us_panel->add<game::rate_us_panel>();
    panel.MainMenuPanel = main_panel;
    frame();
    gui->rate_us_panel->set_active(true);
    panel.close_ingame_pressed();
    EXPECT_FALSE(shown(gui->rate_us_panel));
    gui->rate_us_panel->set_active(true);
    panel.NoPeressed();
    EXPECT_FALSE(shown(gui->rate_us_panel));
    EXPECT_TRUE(main_panel.active_self());
    // One click after two buttons: close_ingame_pressed makes none.
    EXPECT_EQ(camera->count("Click"), 1);
    EXPECT_FALSE(rt.app().quit_requested());
    panel.YesPressed();
    EXPECT_EQ(camera->count("Click"), 2);
    EXPECT_TRUE(rt.app().quit_requested());
}

// A string gives the sum of its digits at positions 1 to 30. "0a2" gives -1 + 2 and "05" gives 5,
// together 6.
TEST(ValueDisplay, StarTotalCountsOnlyTheCharactersThatExist) {
    Runtime rt{RuntimeConfig{.log_echo = false}};
    struct Case {
        std::string s1, s2, s3;
        int total;
    } cases[] = {
        {std::string(61, '0'), std::string(61, '0'), std::string(61, '0'), 0},
        {"9" + std::string(60, '1'), "", "", 30},  // position 0 and positions past 30 do not count
        {"x123", "", "", 6},                       // a short string: only what is there
        {"0a2", "05", "", -1 + 2 + 5},  // a character without a numeric value counts -1
        {"", "", "", 0},
    };
    // One component serves all the cases, so cal_stars must start from zero on each call;
    // otherwise the 30 of the second case would run into the third.
    auto& values = make_canvas("c").add<game::show_values>();
    values.type = game::value_type::stars;
    for (const auto& c : cases) {
        rt.prefs().set_string("stars_value1", c.s1);
        rt.prefs().set_string("stars_value2", c.s2);
        rt.prefs().set_string("stars_value3", c.s3);
        values.cal_stars();
        EXPECT_EQ(values.total_str, c.total) << c.s1 << " " << c.s2;
    }
}

}  // namespace
}  // namespace hud_test
