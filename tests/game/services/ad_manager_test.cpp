// The advert manager: the interstitial decision, the placement chains and their alternation,
// the level-start counter, banners, rewarded videos and the reloads.

#include "game/core/PrefKeys.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/read_date.hpp"
#include "game/services/reward_video_interface.hpp"
#include "sdk/advert_network.hpp"
#include "sdk/advert_screen.hpp"
#include "sdk/analytics.hpp"
#include "sdk/mediation.hpp"
#include "services_fixture.hpp"

namespace {

using game::AdManager;
using game::GameManager;
using game::INTERSTITIALTYPE;
namespace keys = game::keys;

// Calls the advert manager as a scene would and reads the result from the show counts of the two
// advert services, the recorded analytics, the stored preferences and the custom_raised counter,
// which the manager's static event feeds. A typical test starts the services, sets
// MyAdSettingValue, requests a placement, ends the advert on screen and lets time pass. A
// placement chain tries the network and mediation and, where the setting allows, ends at the
// publisher's own advert. Show counts and coins accumulate, so many checks compare a value from
// before a call with one from after it.
int custom_raised = 0;

struct AdManagerTest : ServicesFixture {
    void SetUp() override {
        custom_raised = 0;
        load();
        AdManager::On_Show_Custom_Interstitial.add(this, [] { ++custom_raised; });
    }
    // Adds up both services, so a check holds whichever source the chain picked. The publisher's
    // own advert is not included; custom_raised covers that.
    int shows() { return sdk::AdvertNetwork::instance().shows_started() + sdk::Mediation::instance().shows_started(); }
    int events(std::string_view name) {
        int n = 0;
        for (auto& e : sdk::analytics().recorded()) n += e.name == name;
        return n;
    }
    // Ends the advert on screen, if any.
    void close_advert() { sdk::AdvertScreen::instance().complete(); }
};

TEST_F(AdManagerTest, PlacementsServedBySetting) {
    struct Case {
        INTERSTITIALTYPE type;
        int S;
        // True when the network or mediation must start a show. Pause, for example, is refused at
        // S -1 and 1 and served at 2, while the level placements are served at 1, 0 and -2.
        bool tried;
    } cases[] = {
        {INTERSTITIALTYPE::SettingsInterstitial, 1, false}, {INTERSTITIALTYPE::SettingsInterstitial, 2, true},
        {INTERSTITIALTYPE::ExitInterstitial, 1, false},     {INTERSTITIALTYPE::ExitInterstitial, 3, true},
        {INTERSTITIALTYPE::PauseInterstitial, 1, false},    {INTERSTITIALTYPE::PauseInterstitial, 2, true},
        {INTERSTITIALTYPE::PauseInterstitial, -1, false},   {INTERSTITIALTYPE::LevelStartInterstitial, 1, true},
        {INTERSTITIALTYPE::LevelFailInterstitial, 0, true}, {INTERSTITIALTYPE::LevelSuccessInterstitial, -2, true},
        {INTERSTITIALTYPE::SimpleInterstitial, 0, false},
    };
    start_adverts();
    GameManager::level_no = 3;
    for (auto& c : cases) {
        game::read_date::MyAdSettingValue = c.S;
        int before = shows();
        manager().ShowInterstitial(c.type, true);
        EXPECT_EQ(shows() > before, c.tried) << "placement " << int(c.type) << " S " << c.S;
        close_advert();
        // The reload is requested 15 seconds after an advert and loading takes up to one more.
        // With a shorter wait a later row could fail for want of an advert, not because of its
        // setting.
        seconds(16.5);  // both services have reloaded
    }
}

TEST_F(AdManagerTest, SimpleInterstitialOnlyRaisesTheCrossPromotionWhenSettingIsNotZero) {
    // The services are not started, so only the event and the ServerAds count can change. The
    // value -1 shows that the condition is non-zero, not positive.
    for (int S : {0, -1, 1}) {
        game::read_date::MyAdSettingValue = S;
        custom_raised = 0;
        manager().ShowInterstitial(INTERSTITIALTYPE::SimpleInterstitial, false);
        EXPECT_EQ(custom_raised, S != 0 ? 1 : 0) << S;
    }
    EXPECT_EQ(rt.prefs().get_int(keys::ServerAds), 2);
}

TEST_F(AdManagerTest, LevelStartPacingAtSettingZero) {
    start_adverts();
    game::read_date::MyAdSettingValue = 0;
    GameManager::level_no = 1;
    manager().ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);
    EXPECT_FALSE(rt.prefs().has(keys::CounterForLevelStart));  // level 1 never counts
    GameManager::level_no = 2;
    std::vector<int> served;
    for (int start = 1; start <= 9; ++start) {
        int before = shows();
        manager().ShowInterstitial(INTERSTITIALTYPE::LevelStartInterstitial, false);
        if (shows() > before) served.push_back(start);
        close_advert();
        seconds(2);
    }
    // The fourth of every four starts is served: 1 to 3 pass, 4 is served, 5 to 7 pass, 8 is
    // served. The request at level 1 above lies outside this count.
    EXPECT_EQ(served, (std::vector<int>{4, 8}));
    EXPECT_EQ(rt.prefs().get_int(keys::CounterForLevelStart), 2);  // 9th start: counting again from 1
    // A new run starts counting afresh.
    manager().InitializeAds();
    EXPECT_FALSE(rt.prefs().has(keys::CounterForLevelStart));
}

TEST_F(AdManagerTest, ChainsAlternateTheirSourceOrder) {
    start_adverts();
    game::read_date::MyAdSettingValue = 2;
    auto& net = sdk::AdvertNetwork::instance();
    auto& med = sdk::Mediation::instance();
    // Both sources must be ready before the first request. Otherwise the chain would pass over an
    // empty one and the result would say nothing about its order.
    ASSERT_TRUE(network().InterstitialBool);
    ASSERT_TRUE(med.is_interstitial_ready());
    manager().ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
    EXPECT_EQ(net.shows_started(), 1);
    EXPECT_EQ(manager().PauseInitPriority.front(), "Unity");
    close_advert();
    // The network's interstitial has just been used and stays unavailable until its reload, so a
    // mediation show could also come from falling through. The front of the MainMenu list, checked
    // below, is what proves the order.
    manager().ShowInterstitial(INTERSTITIALTYPE::SettingsInterstitial, false);
    EXPECT_EQ(med.shows_started(), 1);
    EXPECT_EQ(manager().MainMenuInitPriority.front(), "IronSource");
    close_advert();
    EXPECT_EQ(rt.prefs().get_int(keys::UnityAds), 1);
    EXPECT_EQ(rt.prefs().get_int(keys::IronsourceAds), 1);
    ASSERT_GE(events("Ads_Custom"), 2);
    EXPECT_EQ(sdk::analytics().recorded().back().params.at("ironsource"), 1);
    EXPECT_EQ(events("TRE_For_Unity"), 1);
}

TEST_F(AdManagerTest, NothingReadyFallsBackToServerOnlyWhenSettingAllowsAndLevelEndStillReports) {
    // Services never started: nothing loaded.
    GameManager::level_no = 4;
    game::read_date::MyAdSettingValue = 0;
    // At setting 0 the chain ends with nothing shown, yet the failed level has both a start and a
    // fail event on record. Level reporting must not depend on an advert having run.
    manager().ShowInterstitial(INTERSTITIALTYPE::LevelFailInterstitial, false);
    EXPECT_EQ(custom_raised, 0);
    EXPECT_EQ(events("Custom_LevelStart"), 1);
    EXPECT_EQ(events("Custom_LevelFail"), 1);
    EXPECT_EQ(sdk::analytics().recorded().back().params.at("LevelNumber"), 4);
    game::read_date::MyAdSettingValue = 1;
    manager().ShowInterstitial(INTERSTITIALTYPE::LevelSuccessInterstitial, false);
    EXPECT_EQ(custom_raised, 1);
    EXPECT_EQ(events("Custom_LevelSuccess"), 1);
    EXPECT_EQ(rt.prefs().get_int(keys::ServerAds), 1);
    // The chain asked both services to load.
    EXPECT_FALSE(sdk::AdvertNetwork::instance().load_requests().empty());
}

TEST_F(AdManagerTest, RemovedAdvertsOrNoInternetRefuseEverything) {
    start_adverts();
    // With the services started, setting 2 would serve placements such as Pause, so a refusal here
    // can only come from the variant.
    game::read_date::MyAdSettingValue = 2;
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0) rt.prefs().set_int(keys::RemoveAds, 1);
        else {
            // The key is deleted first so that the second variant tests the missing connection
            // alone.
            rt.prefs().delete_key(keys::RemoveAds);
            rt.app().set_internet_reachability(engine::Reachability::not_reachable);
        }
        std::size_t recorded = sdk::analytics().recorded().size();
        for (int t = 0; t <= 6; ++t) manager().ShowInterstitial(static_cast<INTERSTITIALTYPE>(t), false);
        manager().ShowBanner(game::BANNERTYPE::PauseBanner);
        manager().ShowBannerMainMenu(game::BANNERPOSITION::Default);
        EXPECT_FALSE(manager().IsRewardedVideiLoaded_Victory());
        EXPECT_EQ(shows(), 0);
        EXPECT_EQ(custom_raised, 0);
        EXPECT_FALSE(AdManager::IsBannerOnScreen);
        EXPECT_EQ(sdk::analytics().recorded().size(), recorded);
    }
}

TEST_F(AdManagerTest, ReloadAfterFifteenSecondsOfGameTimeOnly) {
    start_adverts();
    game::read_date::MyAdSettingValue = 2;
    manager().ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
    close_advert();
    EXPECT_FALSE(network().InterstitialBool);
    std::size_t loads = sdk::AdvertNetwork::instance().load_requests().size();
    rt.time().set_time_scale(0);
    seconds(20);  // paused: the deferred reload waits
    EXPECT_EQ(sdk::AdvertNetwork::instance().load_requests().size(), loads);
    rt.time().set_time_scale(1);
    // 14.8 seconds stop just short of the 15, and the next 0.4 bring the running total to 15.2.
    // The 20 paused seconds add nothing to it.
    seconds(14.8);
    EXPECT_EQ(sdk::AdvertNetwork::instance().load_requests().size(), loads);
    seconds(0.4);
    EXPECT_GT(sdk::AdvertNetwork::instance().load_requests().size(), loads);
    seconds(1);
    EXPECT_TRUE(network().InterstitialBool);
}

TEST_F(AdManagerTest, NoFillLeavesFlagsClearAndTheChainFallsThrough) {
    // Fill is switched off before start_adverts() because starting the services makes the first
    // loads, and those would otherwise succeed.
    sdk::AdvertNetwork::instance().set_forced_fill(false);
    sdk::Mediation::instance().set_forced_fill(false);
    start_adverts();
    EXPECT_FALSE(network().InterstitialBool);
    EXPECT_FALSE(network().RewardVideoBool);
    EXPECT_TRUE(rt.log().contains("Not  Loaded     Interstitial_Desktop"));
    game::read_date::MyAdSettingValue = 2;
    manager().ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(custom_raised, 1);
}

TEST_F(AdManagerTest, BannerShowsWhenLoadedAndHideKeepsItLoaded) {
    start_adverts();
    manager().ShowBannerMainMenu(game::BANNERPOSITION::TopLeft);  // not loaded yet: asks for it, custom banner instead
    int custom_banner = 0;
    // Added between the two calls, so it counts only the second. No time has passed since the
    // first, so the banner it asked for is still not loaded.
    AdManager::On_Show_Custom_Banner.add(this, [&] { ++custom_banner; });
    manager().ShowBannerMainMenu(game::BANNERPOSITION::TopLeft);
    EXPECT_EQ(custom_banner, 1);
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
    seconds(1);
    EXPECT_TRUE(network().BannerBool);
    EXPECT_TRUE(rt.log().contains("Making Banner true"));
    manager().ShowBannerInGame(game::BANNERPOSITION::TopRight);
    EXPECT_TRUE(AdManager::IsBannerOnScreen);
    EXPECT_TRUE(sdk::AdvertNetwork::instance().banner_showing());
    // The banner sits at the bottom centre although TopRight was asked for.
    EXPECT_EQ(sdk::AdvertNetwork::instance().banner_position(), sdk::BannerPosition::bottom_center);
    manager().HideBanner();
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
    EXPECT_FALSE(sdk::AdvertNetwork::instance().banner_showing());
    EXPECT_TRUE(network().BannerBool);
    // With IsAdmobAvailable the network banner is never shown, nor the cross-promotion one.
    manager().IsAdmobAvailable = true;
    custom_banner = 0;
    manager().ShowBannerMainMenu(game::BANNERPOSITION::Default);
    manager().ShowBannerInGame(game::BANNERPOSITION::Default);
    EXPECT_FALSE(AdManager::IsBannerOnScreen);
    EXPECT_EQ(custom_banner, 0);
    // The lambda holds a reference to the local custom_banner, so it must leave the static event
    // before this function returns.
    AdManager::On_Show_Custom_Banner.remove(this);
}

// SetUp does not call the base version, because load() has to be given the scene that creates the
// offer. The cross-promotion listener is therefore not registered, and custom_raised stays at 0 in
// these tests.
struct RewardedTest : AdManagerTest {
    game::reward_video_interface* offer = nullptr;
    void SetUp() override {
        custom_raised = 0;
        load([this] {
            auto& o = engine::create_object("offer");
            offer = &o.add<game::reward_video_interface>();
            offer->is_any_panel_to_enable = true;
        });
    }
    int coins() { return rt.prefs().get_int(keys::total_coins); }
};

TEST_F(RewardedTest, WatchedToTheEndCreditsOnceSkippedCreditsNothing) {
    start_adverts();
    ASSERT_TRUE(manager().IsRewardedVideiLoaded_NotEnoughCoins());
    struct Case {
        bool watch;
        int credit;
    } cases[] = {{true, 10}, {false, 0}};
    for (auto& c : cases) {
        offer->game_object().set_active(true);
        int before = coins();
        offer->double_coins_pressed();
        ASSERT_TRUE(sdk::AdvertScreen::instance().showing());
        EXPECT_TRUE(sdk::AdvertScreen::instance().current()->rewarded);
        if (c.watch)
            sdk::AdvertScreen::instance().complete();
        else
            sdk::AdvertScreen::instance().skip();
        seconds(1);
        EXPECT_EQ(coins() - before, c.credit);
        // Cleared once credited; a skipped video leaves the receiver pending.
        EXPECT_EQ(bool(manager().DoubleCoinsButtonObj), !c.watch);
        seconds(20);  // reloads
    }
}

TEST_F(RewardedTest, PressWithNoVideoThenAnUnrelatedInterstitialGrantsNothing) {
    // With neither service filling, the press finds no video: the offer hides and no receiver is
    // kept. A receiver left behind would be paid by the next completed interstitial, as the
    // following test shows.
    sdk::AdvertNetwork::instance().set_forced_fill(false);
    sdk::Mediation::instance().set_forced_fill(false);
    start_adverts();
    offer->double_coins_pressed();
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
    EXPECT_FALSE(offer->game_object().active_self());
    sdk::AdvertNetwork::instance().set_forced_fill(true);
    network().LoadUnityAds();
    seconds(1);
    game::read_date::MyAdSettingValue = 2;
    int before = coins();
    manager().ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
    sdk::AdvertScreen::instance().complete();
    EXPECT_EQ(coins(), before);
}

TEST_F(RewardedTest, CompletedInterstitialCreditsAPendingReceiver) {
    start_adverts();
    // Setting the receiver by hand gives the state that a skipped video leaves. Completion pays
    // whoever is pending, even when the finished advert is an interstitial, and then clears the
    // receiver so that it is paid once.
    manager().DoubleCoinsButtonObj = &offer->game_object();
    game::read_date::MyAdSettingValue = 2;
    int before = coins();
    manager().ShowInterstitial(INTERSTITIALTYPE::PauseInterstitial, false);
    sdk::AdvertScreen::instance().complete();
    EXPECT_EQ(coins() - before, 10);
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
}

TEST_F(RewardedTest, MediationRewardedVideoCreditsThroughItsRewardEvent) {
    // Only the network is left without fill, so the press has to go to mediation. The credit is in
    // place as soon as the video completes, with no time passed in between.
    sdk::AdvertNetwork::instance().set_forced_fill(false);
    start_adverts();
    ASSERT_TRUE(sdk::Mediation::instance().is_rewarded_video_available());
    int before = coins();
    offer->double_coins_pressed();
    ASSERT_TRUE(sdk::AdvertScreen::instance().showing());
    EXPECT_EQ(sdk::AdvertScreen::instance().current()->service, "mediation");
    sdk::AdvertScreen::instance().complete();
    EXPECT_EQ(coins() - before, 10);
    EXPECT_FALSE(manager().DoubleCoinsButtonObj);
}

}  // namespace
