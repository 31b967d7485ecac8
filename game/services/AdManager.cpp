/*
 * Decides which advert source serves a request and when, using the two network adapters and the
 * counter on the same object, and the publisher's own adverts through static events. Interstitial
 * requests are filtered by the remote setting and then walk a source order that alternates between
 * calls; the first ready source shows, and those passed over are told to load. Banners choose
 * between the network's and the publisher's strip, with IsBannerOnScreen telling which. Rewarded
 * videos use a fixed order. Counts live in the prefs and go to analytics when an interstitial is
 * shown.
 */
#include "game/services/AdManager.hpp"

#include <map>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/Ads_Count_Analytics.hpp"
#include "game/services/IronSourceAdapter.hpp"
#include "game/services/UnityAdsAdapter.hpp"
#include "game/services/read_date.hpp"
#include "sdk/analytics.hpp"
#include "sdk/mediation.hpp"

namespace game {

bool AdManager::IsBannerOnScreen = false;
AdManager::Show_Custom_Interstitial AdManager::On_Show_Custom_Interstitial;
AdManager::Show_Custom_Banner AdManager::On_Show_Custom_Banner;
AdManager::Hide_Custom_Banner AdManager::On_Hide_Custom_Banner;

// The events are static and outlive scenes and objects, so subscribers of an earlier run have to
// be dropped along with the flag.
void AdManager::reset_statics() {
    IsBannerOnScreen = false;
    On_Show_Custom_Interstitial.clear();
    On_Show_Custom_Banner.clear();
    On_Hide_Custom_Banner.clear();
}

namespace {
const engine::StaticReset reset_AdManager{[] { AdManager::reset_statics(); }};

// Read afresh on each call, so a changed remote setting counts from the next request on.
int S() { return read_date::MyAdSettingValue; }

void add_one(std::string_view key) { engine::prefs().set_int(key, engine::prefs().get_int(key) + 1); }
}  // namespace

// These look for siblings on the same object and may give nullptr, hence the tests at the places
// that use them.
UnityAdsAdapter* AdManager::network() const { return game_object().get<UnityAdsAdapter>(); }
IronSourceAdapter* AdManager::mediation() const { return game_object().get<IronSourceAdapter>(); }
Ads_Count_Analytics* AdManager::counter() const { return game_object().get<Ads_Count_Analytics>(); }

bool AdManager::adverts_allowed() const {
    return engine::prefs().get_int(keys::RemoveAds) != 1 && engine::app().internet_reachable();
}

void AdManager::InitializeAds() {
    // Drops the count of level starts, so the spacing of level-start adverts begins anew with each
    // initialization.
    engine::prefs().delete_key(keys::CounterForLevelStart);
    if (auto* n = network()) n->InitializeUnityAds();
    if (auto* m = mediation()) m->InitializeIronSourcce();
}

// Settings, exit and pause need a setting of 2 or more. Level start shows at 1 or more, and spaced
// out below that. The level-end types do not look at the setting here, and the remaining types go
// straight to the publisher's own interstitial.
void AdManager::ShowInterstitial(INTERSTITIALTYPE Pr_InitType, bool DateChecker) {
    (void)DateChecker;  // accepted, plays no part in the decision
    if (!adverts_allowed()) return;
    auto& prefs = engine::prefs();
    switch (Pr_InitType) {
        case INTERSTITIALTYPE::SettingsInterstitial:
        case INTERSTITIALTYPE::ExitInterstitial:
            if (S() > 1) ShowInterstitial_MainMenu();
            break;
        case INTERSTITIALTYPE::PauseInterstitial:
            if (S() > 1) ShowInterstitial_Pause();
            break;
        case INTERSTITIALTYPE::LevelStartInterstitial:
            // The first level starts without an advert and does not move the counter.
            if (GameManager::level_no <= 1) break;
            if (S() >= 1) {
                prefs.delete_key(keys::CounterForLevelStart);
                ShowInterstitial_LevelLOad();
            } else {
                // From a missing counter, the first three starts see 1, 2 and 3 and show nothing;
                // the fourth sees 4, clears the counter and runs the chain. The increment below
                // runs in both cases, so the start that shows also begins the next count.
                if (!prefs.has(keys::CounterForLevelStart)) prefs.set_int(keys::CounterForLevelStart, 1);
                if (prefs.get_int(keys::CounterForLevelStart) > 3) {
                    prefs.delete_key(keys::CounterForLevelStart);
                    ShowInterstitial_LevelLOad();
                }
                prefs.set_int(keys::CounterForLevelStart, prefs.get_int(keys::CounterForLevelStart) + 1);
            }
            break;
        case INTERSTITIALTYPE::LevelFailInterstitial:
        case INTERSTITIALTYPE::LevelSuccessInterstitial: {
            // The events are sent and flushed before the advert comes up. They sit behind the
            // adverts_allowed test, so none go out while adverts are removed or the device is
            // offline.
            std::map<std::string, int> params{{"LevelNumber", GameManager::level_no}};
            auto& a = sdk::analytics();
            a.custom_event("Custom_LevelStart", params);
            a.custom_event(Pr_InitType == INTERSTITIALTYPE::LevelFailInterstitial ? "Custom_LevelFail" : "Custom_LevelSuccess",
                           params);
            a.flush();
            ShowInterstitial_LevelEnd();
            break;
        }
        default:
            if (S() != 0) show_custom_inst();
            break;
    }
}

// These four differ only in the list that receives a copy of the order used; the choice of source
// is the same for all, and none of them tests adverts_allowed.
void AdManager::ShowInterstitial_MainMenu() { run_chain(MainMenuInitPriority); }
void AdManager::ShowInterstitial_LevelLOad() { run_chain(LevelLoadInitPriority); }
void AdManager::ShowInterstitial_LevelEnd() { run_chain(LevelEndInitPriority); }
void AdManager::ShowInterstitial_Pause() { run_chain(PauseInitPriority); }

void AdManager::run_chain(std::vector<std::string>& order_field) {
    // The toggle is shared by all placements and flips on each call, even if nothing is shown: a
    // pause advert that used UnityPriority makes the next level-end request use IronPriority.
    const auto& order = toggle ? UnityPriority : IronPriority;
    toggle = !toggle;
    order_field.assign(order.begin(), order.end());
    for (const std::string& source : order) {
        if (source == "Unity") {
            auto* n = network();
            if (n && n->InterstitialBool) {
                // Cleared before showing, so a second request cannot spend the same loaded advert.
                // The delayed LoadUnityAds below asks for the next one.
                n->InterstitialBool = false;
                n->ShowAd(n->InterstitialString);
                if (auto* c = counter()) c->Push_Ad_Data("unity");
                add_one(keys::UnityAds);
                PushData();
                invoke("LoadUnityAds", 15);
                return;
            }
            // Not ready: ask for a load to serve a later request, and let the loop try the next
            // source now.
            if (n) n->LoadThisAd(n->InterstitialString);
        } else if (source == "IronSource") {
            auto* m = mediation();
            // Needs both the adapter, which does the showing, and a ready advert in the mediation
            // SDK.
            if (m && sdk::Mediation::instance().is_interstitial_ready()) {
                m->ShowInterstitials();
                add_one(keys::IronsourceAds);
                PushData();
                return;
            }
            if (m) m->LoadInterstitial();
        } else {
            // Any other name stands for the publisher's own interstitial. It ends the walk even
            // when the setting is 0 and nothing appears, so entries after it are not reached.
            show_custom_inst();
            return;
        }
    }
}

void AdManager::show_custom_inst() {
    // Checked here as well because run_chain calls this without looking at the setting; at 0
    // nothing is counted or raised.
    if (S() == 0) return;
    add_one(keys::ServerAds);
    PushDataStatic();
    On_Show_Custom_Interstitial.raise();
}

void AdManager::PushData() { PushDataStatic(); }

// Sends running totals rather than increments. Callers add to their count first, so the advert at
// hand is included.
void AdManager::PushDataStatic() {
    auto& p = engine::prefs();
    std::map<std::string, int> params{{"counterunity", p.get_int(keys::UnityAds)},
                                      {"ironsource", p.get_int(keys::IronsourceAds)},
                                      {"server", p.get_int(keys::ServerAds)}};
    sdk::analytics().custom_event("Ads_Custom", params);
    sdk::analytics().flush();
}

void AdManager::ShowBanner(BANNERTYPE) {
    if (!adverts_allowed()) return;
    // Takes the network banner down and clears IsBannerOnScreen before the event, so a subscriber
    // that reads the flag finds the band free.
    HideBanner();
    On_Show_Custom_Banner.raise();
}

void AdManager::ShowBannerMainMenu(BANNERPOSITION) {
    if (!adverts_allowed() || IsAdmobAvailable) return;
    auto* n = network();
    if (n && n->BannerBool) {
        // Set before the hide event below, so its subscribers already see the network banner as on
        // screen.
        IsBannerOnScreen = true;
        n->ShowBanner();
        On_Hide_Custom_Banner.raise();  // two banners never share the band
        return;
    }
    // No network banner yet: request one for a later call and let the publisher's strip fill the
    // band meanwhile.
    if (n) n->LoadBannerAd();
    On_Show_Custom_Banner.raise();
}

void AdManager::ShowBannerInGame(BANNERPOSITION pos) {
    if (!adverts_allowed()) return;
    // Comes before the IsAdmobAvailable test, so the current network banner goes away even when no
    // new one is shown.
    HideBanner();
    if (IsAdmobAvailable) return;
    ShowBannerMainMenu(pos);
}

// Affects the network banner alone; the publisher's strip gets no event from here. The flag falls
// even without an adapter.
void AdManager::HideBanner() {
    IsBannerOnScreen = false;
    if (auto* n = network()) n->HideBanner();
}

// More than a query: when no video is ready, it asks both sources to load, so a later call may
// answer true.
bool AdManager::IsRewardedVideiLoaded_Victory() {
    if (!adverts_allowed()) return false;
    auto* n = network();
    if ((n && n->RewardVideoBool) || sdk::Mediation::instance().is_rewarded_video_available()) return true;
    if (auto* m = mediation()) m->LoadRewardedVideo();
    if (n) n->LoadUnityAds();
    return false;
}

bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() { return IsRewardedVideiLoaded_Victory(); }

void AdManager::ShowRewardVideoAd_Victory() { ShowRewardVideoAd_NotEnoughCoins(); }

// Tries the Unity adapter first, then mediation, without the alternating toggle. It does not test
// adverts_allowed; the IsRewardedVideiLoaded queries do that.
void AdManager::ShowRewardVideoAd_NotEnoughCoins() {
    auto* n = network();
    if (n && n->RewardVideoBool) {
        n->RewardVideoBool = false;
        n->ShowAd(n->RewardVideoString);
        // Reported under "reward" only; the interstitial totals in the prefs stay as they are.
        if (auto* c = counter()) c->Push_Ad_Data("reward");
        invoke("LoadUnityAds", 15);
        return;
    }
    auto* m = mediation();
    if (m && sdk::Mediation::instance().is_rewarded_video_available()) {
        m->ShowRewardedVideo();
        return;
    }
    // Reached when neither source could show: the reference to the offer's button is dropped.
    // After a successful show it is kept.
    DoubleCoinsButtonObj.reset();
}

void AdManager::LoadUnityAds() {
    if (auto* n = network()) n->LoadUnityAds();
}

// Goes straight to the chain, without the analytics events and the adverts_allowed test of
// ShowInterstitial.
void AdManager::SHOW_Init() { ShowInterstitial_LevelEnd(); }
void AdManager::SHOW_Banner_Test() { ShowBanner(BANNERTYPE::SimpleBanner); }

// Maps operation names to methods and is built once, on first use. The strings are what callers by
// name use, so they must stay when a method is renamed. "ShowInterstitial" leads to the
// ShowInterstitial_message variant, not to the two-argument method above.
const engine::OpTable& AdManager::operations() const {
    static const engine::OpTable table{
        {"InitializeAds", &AdManager::InitializeAds},
        {"ShowInterstitial", &AdManager::ShowInterstitial_message},
        {"ShowBanner", &AdManager::ShowBanner},
        {"ShowBannerMainMenu", &AdManager::ShowBannerMainMenu},
        {"ShowBannerInGame", &AdManager::ShowBannerInGame},
        {"HideBanner", &AdManager::HideBanner},
        {"IsRewardedVideiLoaded_Victory", &AdManager::IsRewardedVideiLoaded_Victory},
        {"IsRewardedVideiLoaded_NotEnoughCoins", &AdManager::IsRewardedVideiLoaded_NotEnoughCoins},
        {"ShowRewardVideoAd_Victory", &AdManager::ShowRewardVideoAd_Victory},
        {"ShowRewardVideoAd_NotEnoughCoins", &AdManager::ShowRewardVideoAd_NotEnoughCoins},
        {"LoadUnityAds", &AdManager::LoadUnityAds},
        {"ShowInterstitial_MainMenu", &AdManager::ShowInterstitial_MainMenu},
        {"ShowInterstitial_LevelLOad", &AdManager::ShowInterstitial_LevelLOad},
        {"ShowInterstitial_LevelEnd", &AdManager::ShowInterstitial_LevelEnd},
        {"ShowInterstitial_Pause", &AdManager::ShowInterstitial_Pause},
        {"PushData", &AdManager::PushData},
        {"SHOW_Init", &AdManager::SHOW_Init},
        {"SHOW_Banner_Test", &AdManager::SHOW_Banner_Test},
        {"RequestNativeAd", &AdManager::RequestNativeAd},
    };
    return table;
}

}  // namespace game
