#pragma once
// The network adapter: the game's component over the advert network (sdk::AdvertNetwork) on
// the advert object. It keeps the loaded flags of the three placements and credits the pending
// reward receiver of AdManager when a shown advert was watched to the end.

#include <string>

#include "engine/game_object.hpp"
#include "sdk/advert_network.hpp"

namespace game {

class UnityAdsAdapter : public engine::Component,
                        public sdk::AdvertInitListener,
                        public sdk::AdvertLoadListener,
                        public sdk::AdvertShowListener {
public:
    bool TestingMode = false;
    // The network's identifiers: settings adverts.game_id, adverts.banner_placement,
    // adverts.interstitial_placement, adverts.rewarded_placement (the scene may override them).
    std::string GameId;
    std::string BannerString;
    std::string InterstitialString;
    std::string RewardVideoString;
    bool BannerBool = false;
    bool InterstitialBool = false;
    bool RewardVideoBool = false;

    UnityAdsAdapter();

    void InitializeUnityAds();
    void LoadUnityAds();
    bool IsPlacementReady(const std::string& id);
    void LoadThisAd(std::string id);
    // Shows a placement with this adapter as the listener.
    void ShowAd(const std::string& id);
    void ShowBanner();
    void HideBanner();
    void LoadBannerAd();

    // --- network callbacks ---
    void on_initialization_complete() override;
    void on_initialization_failed(sdk::AdvertInitError error, const std::string& message) override;
    void on_ad_loaded(const std::string& placement) override;
    void on_ad_failed_to_load(const std::string& placement, sdk::AdvertLoadError error, const std::string& message) override;
    void on_show_failure(const std::string& placement, sdk::AdvertShowError error, const std::string& message) override;
    void on_show_start(const std::string& placement) override;
    void on_show_click(const std::string& placement) override;
    void on_show_complete(const std::string& placement, sdk::ShowCompletionState state) override;

    const engine::OpTable& operations() const override;
};

}  // namespace game
