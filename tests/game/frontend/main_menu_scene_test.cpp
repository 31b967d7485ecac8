// The main menu scene built from the content folder: every panel reachable by pressing buttons,
// labels translated from tables that hold every key, a level started through the loading screen.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/input.hpp"
#include "game/core/GameManager1.hpp"
#include "game/armory/nec_selection.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/level/GameManager.hpp"
#include "game/localization/Langauge_Changer_UI_Text.hpp"
#include "game/scenes/menu_content.hpp"
#include "game/services/cross_promo.hpp"
#include "game/services/Purchaser.hpp"
#include "menu_fixture.hpp"
#include "sdk/rtl_shaper.hpp"
#include "tests/game/localization/label_check.hpp"

namespace menu_test {

using namespace engine;

// Nothing is stored beforehand, so both keys read as 1 only because loading the menu wrote them.
TEST_F(MenuFixture, FreshInstallShowsTheMainPanelWithItsTutorialAndWritesTheMenuKeys) {
    load_menu();
    EXPECT_EQ(rt.scenes().active_name(), "main_menu");
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel/Maintut"));
    EXPECT_FALSE(shown("MenuCanvas/languages_panel"));
    EXPECT_EQ(rt.prefs().get_int("levels_unlocked"), 1);
    EXPECT_EQ(rt.prefs().get_int("language_selected"), 1);
    // The message after << is evaluated only when the check fails. The log then holds at least the
    // error line, so front() is not called on an empty list.
    EXPECT_FALSE(rt.log().contains("error:")) << rt.log().lines().front();
}

// The trips share one loaded menu. Each starts on the main panel and must end there, or the next
// button would not be on screen. Checking that the main panel is hidden in between catches a panel
// that merely opens on top of it.
TEST_F(MenuFixture, EveryPanelIsReachableByButtonsAndBack) {
    rt.prefs().set_int("yes_no_rate_us", 1);  // asked already: the exit prompt comes at once
    load_menu();
    struct Trip {
        const char* open;
        const char* panel;
        const char* back;
    };
    const Trip trips[] = {
        {"MenuCanvas/main_menu_panel/setting_btn_pressed", "MenuCanvas/setting_menu_panel", "MenuCanvas/setting_menu_panel/back_of_setting_pressed"},
        {"MenuCanvas/main_menu_panel/language_change", "MenuCanvas/languages_panel", "MenuCanvas/languages_panel/language_has_been_changed"},
        {"MenuCanvas/main_menu_panel/open_armory", "MenuCanvas/Weapon_Selection", "MenuCanvas/Weapon_Selection/back_pressed"},
        {"MenuCanvas/main_menu_panel/store_open_0", "MenuCanvas/store_panel", "MenuCanvas/store_panel/back_pressed"},
        {"MenuCanvas/main_menu_panel/nec_open", "MenuCanvas/nec_panel", "MenuCanvas/nec_panel/ok_pressed"},
        {"MenuCanvas/main_menu_panel/exit", "MenuCanvas/rate_us_panel", "MenuCanvas/rate_us_panel/close_rate_us"},
        {"MenuCanvas/main_menu_panel/open_share_panel", "MenuCanvas/share_panel", "MenuCanvas/share_panel/close_share"},
    };
    for (const Trip& t : trips) {
        SCOPED_TRACE(t.panel);
        press(t.open);
        EXPECT_TRUE(shown(t.panel));
        EXPECT_FALSE(shown("MenuCanvas/main_menu_panel"));
        press(t.back);
        EXPECT_FALSE(shown(t.panel));
        EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
    }
    // Maps, levels, upgrades: one level deeper.
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    EXPECT_TRUE(shown("MenuCanvas/MapSelection"));
    EXPECT_FALSE(shown("MenuCanvas/MapSelection/MapSelected_1"));  // opens at 15 levels
    EXPECT_FALSE(shown("MenuCanvas/MapSelection/MapSelected_3"));
    EXPECT_TRUE(shown("MenuCanvas/MapSelection/map_locked_3"));
    press("MenuCanvas/MapSelection/MapSelected_0");
    EXPECT_TRUE(shown("MenuCanvas/level_selection_panel/LevelPanel_0"));
    EXPECT_FALSE(shown("MenuCanvas/level_selection_panel/LevelPanel_1"));
    // Back goes up one level at a time: from the levels to the maps, and from the maps to the main
    // panel. The second press works only if the first ended on the map selection.
    press("MenuCanvas/level_selection_panel/back_of_level_selection_pressed");
    press("MenuCanvas/MapSelection/back_of_Map_selection_pressed");
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
    press("MenuCanvas/main_menu_panel/open_armory");
    // The upgrade button sits under unlocked_1, the part of the card for an owned gun. Gun 1 is
    // owned from the start, so nothing has to be bought first.
    press("MenuCanvas/Weapon_Selection/gun_1/unlocked_1/upgrade_btn_pressed_1");
    EXPECT_TRUE(shown("MenuCanvas/Weapon_Upgrade_panel/upgrade_gun_1"));
    press("MenuCanvas/Weapon_Upgrade_panel/back_pressed");
    EXPECT_TRUE(shown("MenuCanvas/Weapon_Selection"));
}

// The press has to set the level and map statics and store MainTut at once, before a frame passes,
// while the scene change comes later. The loading panel is therefore checked before the loop, when
// the menu scene is still there.
TEST_F(MenuFixture, LevelButtonStartsTheLevelSceneThroughTheLoadingScreen) {
    load_menu();
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    press("*/LevelPanel_0/level_row_0/Viewport/Content/LevelButtonPressed_1");
    EXPECT_EQ(game::GameManager::level_no, 1);
    EXPECT_EQ(game::GameManager::MapSelected, 0);
    EXPECT_TRUE(rt.prefs().has("MainTut"));
    EXPECT_TRUE(shown("MenuCanvas/loading_panel"));
    // The level's scene is named after its number, "1". The loop ends as soon as that scene is
    // active and gives up after 200 frames, a little over three seconds of game time.
    for (int i = 0; i < 200 && rt.scenes().active_name() != "1"; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(rt.scenes().active_name(), "1");
}

// Despite its name, this flag makes the menu open on the level selection, at the map held in
// MapSelected. Loading the menu uses it up: it is false afterwards, and the second load shows the
// main panel as usual.
TEST_F(MenuFixture, ReturningWithTheNextFlagOpensTheLevelsOfTheMapJustPlayed) {
    rt.prefs().set_int("language_selected", 1);
    game::GameManager::MapSelected = 0;
    game::GameManager1::make_weapon_selection = true;
    load_menu();
    EXPECT_TRUE(shown("MenuCanvas/level_selection_panel/LevelPanel_0"));
    EXPECT_FALSE(shown("MenuCanvas/main_menu_panel"));
    EXPECT_FALSE(game::GameManager1::make_weapon_selection);
    load_menu();
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
}

// The global counter is missing here and becomes 1 on loading. If a swipe redrew the row from it,
// levels 2 to 5 would turn into locks. Map 0's own 5 has to decide after each swipe.
TEST_F(MenuFixture, ALongDragAcrossTheLevelRowKeepsEachMapsOwnProgress) {
    rt.prefs().set_int("MainTut", 1);
    rt.prefs().set_int("levels_unlocked0", 5);  // map 0 is further on than the global counter (1)
    load_menu();
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    const std::string row = "*/LevelPanel_0/level_row_0/Viewport/Content/";
    // This is the starting condition: if level 5 were shut from the beginning, the checks after
    // the swipes would say nothing about them.
    ASSERT_TRUE(shown(row + "LevelButtonPressed_5"));
    // Scrolling the row by more than 500 pixels is a swipe to the level pager as well.
    for (float dx : {-600.0f, 600.0f}) {
        rt.input().set_touches({Touch{0, TouchPhase::began, {640, 400}}});
        frames(1);
        rt.input().set_touches({Touch{0, TouchPhase::ended, {640 + dx, 400}}});
        frames(1);
        rt.input().set_touches({});
        frames(1);
        for (int k = 1; k <= 15; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shown(row + "LevelButtonPressed_" + std::to_string(k)), k <= 5);
            EXPECT_EQ(shown(row + "LockButtonPressed_" + std::to_string(k)), k > 5);
        }
        // A visible button is not enough: it must still carry its own level number after the
        // redraw, or pressing it could start another level.
        EXPECT_EQ(at(row + "LevelButtonPressed_5").get<game::LevelUnlockedHandler>()->MyLevel, 5);
    }
}

TEST_F(MenuFixture, OpeningAMapScrollsItsRowUntilTheNewestLevelSitsAtTheFirstSlot) {
    rt.prefs().set_int("MainTut", 1);
    rt.prefs().set_int("levels_unlocked0", 10);
    load_menu();
    press("MenuCanvas/main_menu_panel/play_btn_presssed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    GameObject& newest = at("*/LevelPanel_0/level_row_0/Viewport/Content/LevelButtonPressed_10");
    // The slot lies in the viewport beside the content, not inside it, so it stays still while the
    // row moves towards it.
    GameObject& slot = at("*/LevelPanel_0/level_row_0/Viewport/Com1");
    // The two must start far apart. Otherwise the closeness check below would also pass with a row
    // that never scrolled.
    EXPECT_GT(std::fabs(newest.transform().position().x - slot.transform().position().x), 100);
    // The scroll waits a frame and then takes 20, so 25 frames are enough for it to finish.
    frames(25);
    EXPECT_NEAR(newest.transform().position().x, slot.transform().position().x, 1.0f);
    // Leaving puts the row back; coming again scrolls again.
    press("MenuCanvas/level_selection_panel/back_of_level_selection_pressed");
    press("MenuCanvas/MapSelection/MapSelected_0");
    frames(25);
    EXPECT_NEAR(newest.transform().position().x, slot.transform().position().x, 1.0f);
}

// Pack k of the panel is matched with the k-th product id, so the order of the ids array matters.
// Coins and price are compared with the catalogue, and the label on screen with the price the
// panel holds.
TEST_F(MenuFixture, EachCoinPackShowsWhatTheStoreChargesAndWhatACreditGives) {
    // A pack delivered while the panel is not there is credited from the catalogue, so the panel
    // and the catalogue must agree.
    load_menu();
    press("MenuCanvas/main_menu_panel/nec_open");
    auto& nec = *at("MenuCanvas/nec_panel").get<game::nec_selection>();
    std::ifstream in(rt.content_dir() / "store_catalogue.json");
    const auto catalogue = nlohmann::json::parse(in);
    const std::string ids[] = {game::Purchaser::FIRST_COIN_PACK, game::Purchaser::SECOND_COIN_PACK,
                               game::Purchaser::THIRD_COIN_PACK, game::Purchaser::FOURTH_COIN_PACK};
    // The array of ids has four entries, so a longer list must stop the test here, before ids[k]
    // reads past the end.
    ASSERT_LE(nec.coins_count.size(), 4u);  // a fifth pack has no product
    for (std::size_t k = 0; k < nec.coins_count.size(); ++k) {
        SCOPED_TRACE(k + 1);
        // The pointer refers into the parsed catalogue, which outlives the loop and is not
        // changed. It stays null when no product has the id, and the ASSERT then stops the test
        // before it is used.
        const nlohmann::json* product = nullptr;
        for (const auto& p : catalogue.at("products"))
            if (p.at("id") == ids[k]) product = &p;
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(nec.coins_count[k], product->at("coins").get<int>());
        EXPECT_EQ(nec.buy_prices[k], product->at("price").get<std::string>());
        EXPECT_EQ(nec.pack_price_text_fields[k]->text, nec.buy_prices[k]);
    }
}

// The expected values come from the same gun table the menu is built from, so changing a gun's
// numbers does not break the test. The 600 coins are stored before loading and pay for gun 2 at
// the end.
TEST_F(MenuFixture, TheArmoryShowsEachGunsPictureItsStatsAsBarsAndWhetherItIsOwned) {
    rt.prefs().set_int("total_coins", 600);
    load_menu();
    press("MenuCanvas/main_menu_panel/open_armory");
    const auto tables = game::content::load_guns(rt.content_dir());
    ASSERT_TRUE(tables.value) << tables.error;
    // Bars are relative to the best gun in the table: the strongest has a full damage bar, and a
    // gun with half its damage has one at 0.5. The maxima therefore have to be known before any
    // card is checked.
    float strongest = 0, heaviest = 0;
    for (const auto& g : tables.value->guns) {
        strongest = std::max(strongest, g.damage);
        heaviest = std::max(heaviest, g.weight);
    }
    auto image = [&](const std::string& path) -> Image& { return *at(path).get<Image>(); };
    for (const auto& g : tables.value->guns) {
        const std::string n = std::to_string(g.number), card = "MenuCanvas/Weapon_Selection/gun_" + n;
        SCOPED_TRACE(card);
        press("MenuCanvas/Weapon_Selection/next_weapon_btn_click_" + n);
        ASSERT_TRUE(shown(card));
        EXPECT_EQ(image(card + "/picture").sprite.name, "gun_" + n);
        EXPECT_NEAR(image(card + "/damage_bar").fill_amount(), g.damage / strongest, 1e-4f);
        EXPECT_NEAR(image(card + "/weight_bar").fill_amount(), g.weight / heaviest, 1e-4f);
        // The clip bar is only required not to be empty; its exact length is not fixed here as the
        // other two are.
        EXPECT_GT(image(card + "/clip_bar").fill_amount(), 0);
        for (const char* track : {"damage", "weight", "clip"}) EXPECT_TRUE(shown(card + "/" + track + "_track"));
        // Gun 1 is owned on a fresh install, the others locked: a lock over the picture or a badge.
        const bool owned = g.number == 1;
        EXPECT_EQ(shown(card + "/unlocked_" + n + "/owned_badge"), owned);
        EXPECT_EQ(shown(card + "/locked_" + n + "/locked_mark"), !owned);
        EXPECT_EQ(shown(card + "/locked_" + n + "/locked_wash"), !owned);
    }
    // Bought, the card says so at once.
    press("MenuCanvas/Weapon_Selection/next_weapon_btn_click_2");
    // The purchase has to switch the card from its locked part to its unlocked part in place,
    // without leaving the armory or loading the menu again.
    press("MenuCanvas/Weapon_Selection/gun_2/locked_2/buy_weapon");
    EXPECT_TRUE(shown("MenuCanvas/Weapon_Selection/gun_2/unlocked_2/owned_badge"));
    EXPECT_FALSE(shown("MenuCanvas/Weapon_Selection/gun_2/locked_2/locked_mark"));
}

TEST_F(MenuFixture, EveryTranslatedLabelHasItsKeyInEveryTable) {
    load_menu();
    // Show every panel once so that each label has captured its key.
    for (auto& o : rt.objects()) o->set_active(true);
    std::vector<std::string> keys = label_check::translated_keys(rt);
    // A search that found no labels would let the rest pass without testing anything, so a minimum
    // number of keys is required first.
    ASSERT_GT(keys.size(), 40u);
    // The tip label draws one line per run; every line is a key.
    const auto content = game::content::load_menu(rt.content_dir());
    ASSERT_TRUE(content.value) << content.error;
    keys.insert(keys.end(), content.value->tips.begin(), content.value->tips.end());
    // The returned count must be at least 6, so an empty language folder cannot pass for a
    // complete one.
    EXPECT_GE(label_check::expect_keys_in_every_table(rt.content_dir() / "lang", keys), 6);
}

TEST_F(MenuFixture, EveryMenuTextWithWordsIsTranslatedUnlessItIsANameFromTheContent) {
    const auto tables = game::content::load_menu(rt.content_dir());
    ASSERT_TRUE(tables.value) << tables.error;
    // Names stay as written: the game's title, the guns, the languages (each in its own, the
    // Arabic one shaped), and the publisher's game names the promotions fill in.
    std::set<std::string> names{"WAVESHOOTER"};
    for (const auto& g : tables.value->guns) names.insert(g.name);
    // The names are compared with the text as it is drawn, so they are shaped in the same way
    // before they go into the set; an unshaped Arabic name would not match its own label.
    for (const auto& l : tables.value->language_names) names.insert(sdk::shape_for_display(l));
    game::SlotTexts promo_names, promo_links;
    game::read_game_list(game::builtin_game_list(), promo_names, promo_links);
    names.insert(promo_names.begin(), promo_names.end());
    // In English, and in Arabic, where every text with Arabic letters must come shaped.
    for (int language : {1, 5}) {
        SCOPED_TRACE(language);
        // The language and the progress are stored before loading, so that the menu is built with
        // them. The second round loads the whole menu again in Arabic.
        rt.prefs().set_int("language_selected", language);
        rt.prefs().set_int("levels_unlocked", 3);  // open and locked level buttons both
        load_menu();
        for (auto& o : rt.objects()) o->set_active(true);  // every panel, page and offer once
        frames(1);
        // Each text gets its own failure, so one run lists them all instead of stopping at the
        // first.
        for (const std::string& text : label_check::untranslated(rt, names)) ADD_FAILURE() << text << " is not translated";
        for (const std::string& text : label_check::unshaped(rt)) ADD_FAILURE() << text << " is not shaped";
    }
}

TEST_F(MenuFixture, SwitchingToArabicShowsShapedLabelsOnTheMainPanelAndBackAgain) {
    load_menu();
    // The reference is taken once and used to the end. It stays valid because the panel is only
    // hidden while the language changes and the menu is not loaded again.
    auto& play = *at("MenuCanvas/main_menu_panel/play_btn_presssed/Text").get<Text>();
    EXPECT_EQ(play.text, "PLAY");
    press("MenuCanvas/main_menu_panel/language_change");
    // Language 5 is on the second page of the language panel, Langs_2, so the page has to be
    // turned before its button can be pressed.
    press("MenuCanvas/languages_panel/NextPressed");
    press("MenuCanvas/languages_panel/Langs_2/language_selection_panel_5");
    EXPECT_EQ(rt.prefs().get_int("language_selected"), 5);
    EXPECT_TRUE(shown("MenuCanvas/main_menu_panel"));
    // Arabic presentation forms (U+FE70..U+FEFF start with bytes EF B9..EF BB).
    EXPECT_NE(play.text, "PLAY");
    // The cast is needed because char may be signed: the byte 0xEF would then read as -17 and
    // never equal 0xEF.
    EXPECT_EQ(static_cast<unsigned char>(play.text[0]), 0xEF) << play.text;
    press("MenuCanvas/main_menu_panel/language_change");
    press("MenuCanvas/languages_panel/Langs_1/language_selection_panel_1");
    EXPECT_EQ(play.text, "PLAY");
}

// The first load is not timed, so work done only once stays out of the figure. What is timed is a
// reload with a menu already present, and steady_clock is not affected by changes to the system
// time.
TEST_F(MenuFixture, BuildingTheSceneStaysWithinItsBudget) {
    // A loose ceiling for a debug build; the benchmark measures the release figure.
    using clock = std::chrono::steady_clock;
    load_menu();
    auto t0 = clock::now();
    load_menu();
    auto ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    EXPECT_LT(ms, 500.0);
}

}  // namespace menu_test
