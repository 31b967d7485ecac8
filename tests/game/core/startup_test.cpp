// The start-up controller: first-run defaults after a first and a second launch, testing mode,
// the consent record, and the main menu held back until the bar allows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/runtime.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/preloadingscene.hpp"
#include "sdk/advert_network.hpp"

namespace {

using namespace engine;
using game::preloadingscene;

// Plays one start of the game around the start-up controller. The constructor registers a
// "startup" scene with the controller, its dialog, its loading panel and an advert probe, adds a
// bare "main_menu" scene, then loads the first and runs two frames, so the controller has started
// by the time a test gets the object. Tests then act as the player and the loading bar would,
// through yes_consent and now_start, and read the results from the prefs, the advert metadata and
// the active scene. The raw pointers are filled by the scene builder and belong to the runtime's
// objects, so they hold only while that scene is loaded.
struct Launch {
    Runtime rt;
    preloadingscene* pre = nullptr;
    GameObject* dialog = nullptr;
    GameObject* panel = nullptr;
    int ads_started = 0;

    struct AdsProbe : Component {
        int* count = nullptr;
        void InitializeAds() { ++*count; }
        // AdsProbe is known to this test alone, so the controller can reach InitializeAds only by
        // its name in this table.
        const OpTable& operations() const override {
            static const OpTable t{{"InitializeAds", &AdsProbe::InitializeAds}};
            return t;
        }
    };

    explicit Launch(RuntimeConfig cfg, std::function<void(preloadingscene&)> settings = {}) : rt(cfg) {
        // The builder captures this and writes the members, so a Launch must stay where it was
        // constructed.
        rt.scenes().add("startup", [this, settings] {
            GameObject& ads = create_object("ads_obj");
            ads.set_tag("ads_obj");
            ads.add<AdsProbe>().count = &ads_started;
            dialog = &create_object("dialog");
            // Dialog and panel both start hidden; whichever is active after start was opened by
            // the controller.
            dialog->set_active(false);
            panel = &create_object("loading_panel");
            panel->set_active(false);
            pre = &create_object("preloadingscene").add<preloadingscene>();
            pre->ads_obj = ads;
            pre->dialog = *dialog;
            pre->loading_panel = *panel;
            // Runs after the references are set but before the controller starts, so a test's
            // settings are in place when the defaults are written.
            if (settings) settings(*pre);
        });
        rt.scenes().add("main_menu", [] { create_object("main_menu_camera").set_tag("MainCamera"); });
        rt.scenes().load("startup");
        rt.frame(1.0 / 60);  // built at the end of this frame
        rt.frame(1.0 / 60);  // started
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

// Without a directory a test expects a first launch; only the second-launch test passes one, to
// carry the prefs over.
RuntimeConfig quiet(std::filesystem::path dir = {}, bool debug = false) {
    return RuntimeConfig{.data_dir = dir, .debug_build = debug, .log_echo = false};
}

TEST(Startup, FirstLaunchWritesTheDefaultsAndWaitsForConsent) {
    Launch l(quiet());
    auto& p = l.rt.prefs();
    EXPECT_EQ(p.get_int("total_coins"), 10);
    EXPECT_EQ(p.get_int("air_strike_count"), 2);
    EXPECT_EQ(p.get_int("medic_pack_count"), 3);
    EXPECT_EQ(p.get_int("grenade_count"), 2);
    for (const char* k : {"music_value", "sound_value", "sen_value"}) EXPECT_EQ(p.get_float(k), 0.5f) << k;
    for (const char* k : {"stars_value1", "stars_value2", "stars_value3"}) EXPECT_EQ(p.get_string(k), std::string(61, '0')) << k;
    for (int L = 1; L <= 5; ++L) EXPECT_EQ(p.get_int(game::keys::level_fail_count(L)), 1);
    for (const char* k : {"Admob_ad_count", "Unity_ad_count", "Home_ad_count", "Reward_ad_count", "level_start_count",
                          "weapons_unlocked_1"})
        EXPECT_EQ(p.get_int(k), 1) << k;
    // The fallback of -9 makes sure that the 0 was really stored and is not just the answer for a
    // missing key.
    for (const char* k : {"tutorial", "tut", "rate_us_pressed"}) EXPECT_EQ(p.get_int(k, -9), 0) << k;
    EXPECT_EQ(p.get_int("consent"), -1);
    EXPECT_EQ(p.get_int("yes_no_rate_us"), -1);
    EXPECT_TRUE(p.has("which_country"));
    EXPECT_EQ(p.get_float("fake_loading_time_factor"), 6.0f);
    EXPECT_EQ(p.get_float("level_end_total_fps"), 60.0f);
    EXPECT_EQ(game::GameManager1::music_volume, 0.5f);
    EXPECT_EQ(game::GameManager1::sound_volume, 0.5f);

    // Nothing moves while the dialog is open.
    EXPECT_FALSE(p.has("PlayerConsent"));
    EXPECT_TRUE(l.dialog->active_self());
    EXPECT_FALSE(l.panel->active_self());
    EXPECT_EQ(l.ads_started, 0);
    // 600 frames at 1/60 are ten seconds, so the dialog does not give way by itself after a while.
    l.frames(600);
    EXPECT_EQ(l.rt.scenes().active_name(), "startup");
    EXPECT_TRUE(sdk::AdvertNetwork::instance().received_metadata().empty());
}

TEST(Startup, DeclineIsStoredAndHandedOnAndTheGameGoesOnAsAfterAgreeing) {
    for (int answer : {0, 1}) {
        Launch l(quiet());
        // All of the answer's effects are checked before another frame runs: the record, the
        // metadata, the dialog, the panel and the adverts.
        l.pre->yes_consent(answer);
        EXPECT_EQ(l.rt.prefs().get_int("PlayerConsent", -1), answer);
        const sdk::MetaData* gdpr = sdk::AdvertNetwork::instance().last_metadata("gdpr");
        ASSERT_NE(gdpr, nullptr);
        ASSERT_NE(gdpr->get("consent"), nullptr);
        // The answer is stored as a number but handed to the advert network as text, 0 as "false"
        // and 1 as "true".
        EXPECT_EQ(*gdpr->get("consent"), answer ? "true" : "false");
        EXPECT_FALSE(l.dialog->active_self());
        EXPECT_TRUE(l.panel->active_self());
        EXPECT_EQ(l.ads_started, 1);
        // The load is done but held back until the bar lets it go.
        l.frames(60);
        EXPECT_EQ(l.rt.scenes().active_name(), "startup");
        // One second of frames has passed without a change of scene; after this call a single
        // frame is enough.
        l.pre->now_start();
        l.frames(1);
        EXPECT_EQ(l.rt.scenes().active_name(), "main_menu");
    }
}

TEST(Startup, SecondLaunchKeepsStoredValuesButGunOneIsOwnedAgain) {
    auto dir = std::filesystem::temp_directory_path() / ("ws_startup_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Launch l(quiet(dir));
        l.pre->yes_consent(1);
        l.rt.prefs().set_int("total_coins", 3);  // coins spent
        // Unlike the coins, this value is written at every start, so the 0 comes back as 1 while
        // the 3 coins stay.
        l.rt.prefs().set_int("weapons_unlocked_1", 0);
        l.rt.prefs().set_float("music_value", 0.2f);
        l.frames(1);
        // Ends the first run before the second opens the same directory, so that the second reads
        // a finished store.
        l.rt.shutdown();
    }
    {
        Launch l(quiet(dir, /*debug=*/true));  // testing mode never touches an existing balance
        auto& p = l.rt.prefs();
        EXPECT_EQ(p.get_int("total_coins"), 3);
        EXPECT_EQ(p.get_int("weapons_unlocked_1"), 1);
        EXPECT_EQ(p.get_float("music_value"), 0.2f);
        // In the first launch the volume became 0.5 along with the written default. Here the
        // stored 0.2 stays in the prefs and the static keeps its starting 0.
        EXPECT_EQ(game::GameManager1::music_volume, 0.0f);  // not rewritten, not reloaded here
        // No dialog, no new consent record; adverts and the bar start at once.
        EXPECT_FALSE(l.dialog->active_self());
        EXPECT_TRUE(l.panel->active_self());
        EXPECT_EQ(l.ads_started, 1);
        EXPECT_TRUE(sdk::AdvertNetwork::instance().received_metadata().empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(Startup, TestingModeCoinsAndTheRatingModeSetting) {
    // Coins depend on two switches: 10 without testing mode, 999999 with it, and 20 when
    // doNotIncreaseCoins is set as well. The rating value is 1 only where can_show_direct_rate_us
    // is set, otherwise -1.
    struct Case {
        bool debug, no_increase, testing_call, rate_direct;
        int coins, rate;
        bool ignore_country;
    } cases[] = {
        {false, false, false, false, 10, -1, false},
        {true, false, false, true, 999999, 1, true},
        {true, true, false, false, 20, -1, true},
        {false, true, true, false, 20, -1, true},  // MakeTestingModeEnable before the defaults
    };
    for (const Case& c : cases) {
        Launch l(quiet({}, c.debug), [&](preloadingscene& pre) {
            pre.doNotIncreaseCoins = c.no_increase;
            pre.can_show_direct_rate_us = c.rate_direct;
        });
        if (c.testing_call) {
            // The defaults were written at start; switching on later changes nothing stored.
            EXPECT_EQ(l.rt.prefs().get_int("total_coins"), 10);
            l.pre->MakeTestingModeEnable();
            // An existing balance is never overwritten, so the stored 10 has to go before
            // set_player_prefs can write the 20 of testing mode.
            l.rt.prefs().delete_key("total_coins");
            l.pre->set_player_prefs();
        }
        EXPECT_EQ(l.rt.prefs().get_int("total_coins"), c.coins);
        EXPECT_EQ(l.rt.prefs().get_int("yes_no_rate_us"), c.rate);
        if (!c.testing_call) {
            EXPECT_EQ(preloadingscene::ignore_country, c.ignore_country);
        }
    }
}

}  // namespace
