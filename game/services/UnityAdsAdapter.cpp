/*
 * Loads and shows adverts by placement name and remembers in three flags which placements have
 * loaded. Initialisation passes this component as listener, and its completion requests the
 * interstitial and the rewarded video. Load events set or clear the flags, which IsPlacementReady
 * and LoadUnityAds consult. A rewarded show that runs to completion credits the receiver waiting
 * in AdManager.
 */
#include "game/services/UnityAdsAdapter.hpp"

#include "engine/runtime.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/reward_video_interface.hpp"
#include "sdk/settings.hpp"

namespace game {

namespace {
sdk::AdvertNetwork& net() { return sdk::AdvertNetwork::instance(); }

// Credits the pending reward receiver of the AdManager beside `adapter`, then clears it.
bool credit_pending_receiver(engine::Component& adapter) {
    // Returns false when nothing is waiting. Otherwise the receiver is cleared even if it has no
    // reward_video_interface, so one request is credited at most once.
    auto* manager = adapter.game_object().get<AdManager>();
    if (!manager || !manager->DoubleCoinsButtonObj) return false;
    if (auto* offer = manager->DoubleCoinsButtonObj->get<reward_video_interface>()) offer->VideoAdCompleted();
    manager->DoubleCoinsButtonObj.reset();
    return true;
}
}  // namespace

// The load events compare placement names with these strings, so a changed name must be in place
// before its load is requested.
UnityAdsAdapter::UnityAdsAdapter() {
    auto& s = sdk::settings();
    GameId = s.text("adverts.game_id");
    BannerString = s.text("adverts.banner_placement");
    InterstitialString = s.text("adverts.interstitial_placement");
    RewardVideoString = s.text("adverts.rewarded_placement");
}

void UnityAdsAdapter::InitializeUnityAds() {
    TestingMode = engine::app().debug_build();
    net().initialize(GameId, TestingMode, *this);
}

void UnityAdsAdapter::on_initialization_complete() {
    // The banner is not requested here; its load comes from LoadUnityAds or LoadBannerAd.
    LoadThisAd(InterstitialString);
    LoadThisAd(RewardVideoString);
}

void UnityAdsAdapter::on_initialization_failed(sdk::AdvertInitError error, const std::string& message) {
    engine::log().write("Init Failed: [" + std::string(sdk::to_string(error)) + "]: " + message);
}

void UnityAdsAdapter::LoadUnityAds() {
    // A flag is also false while a load is still under way, so calling this again before the
    // answer repeats the request.
    if (!InterstitialBool) LoadThisAd(InterstitialString);
    if (!RewardVideoBool) LoadThisAd(RewardVideoString);
    if (!BannerBool) LoadBannerAd();
}

void UnityAdsAdapter::LoadBannerAd() { net().banner_load(BannerString, *this); }

bool UnityAdsAdapter::IsPlacementReady(const std::string& id) {
    if (id == InterstitialString) return InterstitialBool;
    if (id == RewardVideoString) return RewardVideoBool;
    // Only the interstitial and rewarded names are answered from flags. Another id gets a load
    // request and the answer false.
    LoadThisAd(id);
    return false;
}

void UnityAdsAdapter::LoadThisAd(std::string id) { net().load(id, *this); }

void UnityAdsAdapter::ShowAd(const std::string& id) { net().show(id, *this); }

void UnityAdsAdapter::ShowBanner() {
    // The position is set first, so the banner appears in its place.
    net().banner_set_position(sdk::BannerPosition::bottom_center);
    net().banner_show(BannerString);
}

void UnityAdsAdapter::HideBanner() { net().banner_hide(); }

void UnityAdsAdapter::on_ad_loaded(const std::string& placement) {
    engine::log().write("Loaded     " + placement);
    if (placement == InterstitialString) {
        InterstitialBool = true;
    } else if (placement == RewardVideoString) {
        RewardVideoBool = true;
    } else if (placement == BannerString) {
        BannerBool = true;
        engine::log().write("Making Banner true");
    }
}

// Clears the flag so that the next LoadUnityAds asks for this placement again; no retry starts
// here.
void UnityAdsAdapter::on_ad_failed_to_load(const std::string& placement, sdk::AdvertLoadError, const std::string&) {
    engine::log().write("Not  Loaded     " + placement);
    if (placement == InterstitialString) InterstitialBool = false;
    if (placement == RewardVideoString) RewardVideoBool = false;
    if (placement == BannerString) BannerBool = false;
}

void UnityAdsAdapter::on_show_failure(const std::string& placement, sdk::AdvertShowError error, const std::string& message) {
    engine::log().write("Show failed " + placement + ": " + sdk::to_string(error) + " " + message);
}

void UnityAdsAdapter::on_show_start(const std::string& placement) { engine::log().write("Show started " + placement); }

void UnityAdsAdapter::on_show_click(const std::string& placement) { engine::log().write("Clicked " + placement); }

void UnityAdsAdapter::on_show_complete(const std::string& placement, sdk::ShowCompletionState state) {
    // A show that ended in another state pays nothing and is only logged.
    if (state == sdk::ShowCompletionState::completed) {
        auto* manager = game_object().get<AdManager>();
        // The receiver is tested before the credit call, because that call clears it. A new advert
        // is requested only when a receiver was waiting.
        if (manager && manager->DoubleCoinsButtonObj) {
            credit_pending_receiver(*this);
            LoadThisAd(placement);
        }
    }
    engine::log().write("Show complete " + placement + " " + sdk::to_string(state));
}

const engine::OpTable& UnityAdsAdapter::operations() const {
    // Only these three can be reached by name; showing and hiding need a direct call.
    static const engine::OpTable table{
        {"InitializeUnityAds", &UnityAdsAdapter::InitializeUnityAds},
        {"LoadUnityAds", &UnityAdsAdapter::LoadUnityAds},
        {"LoadThisAd", &UnityAdsAdapter::LoadThisAd},
    };
    return table;
}

}  // namespace game
