#pragma once
// The mediation adapter: the game's component over the mediation service (sdk::Mediation) on
// the advert object. A granted reward credits the pending reward receiver of AdManager.

#include <string>

#include "engine/game_object.hpp"
#include "sdk/mediation.hpp"

namespace game {

class IronSourceAdapter : public engine::Component, public sdk::MediationListener {
public:
    // The application key: setting mediation.app_key (the scene may override it).
    std::string MyAppKey;

    IronSourceAdapter();

    void InitializeIronSourcce();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void ShowInterstitials();
    void ShowRewardedVideo();
    void LoadBanner() {}
    void HideBanner();
    void DestroyBanner();
    void OnApplicationPause(bool isPaused);

    // --- mediation events ---
    void on_sdk_initialized() override;
    void on_interstitial_ready() override;
    void on_interstitial_load_failed(const sdk::MediationError& e) override;
    void on_interstitial_opened() override;
    void on_interstitial_show_succeeded() override;
    void on_interstitial_show_failed(const sdk::MediationError& e) override;
    void on_interstitial_clicked() override;
    void on_interstitial_closed() override;
    void on_rewarded_availability_changed(bool available) override;
    void on_rewarded_opened() override;
    void on_rewarded_started() override;
    void on_rewarded_ended() override;
    void on_rewarded_rewarded(const std::string& placement, const std::string& reward, int amount) override;
    void on_rewarded_show_failed(const sdk::MediationError& e) override;
    void on_rewarded_clicked() override;
    void on_rewarded_closed() override;
    void on_banner_loaded() override;
    void on_banner_load_failed(const sdk::MediationError& e) override;
    void on_offerwall_available(bool available) override;
    void on_impression(const std::string& data) override;

    const engine::OpTable& operations() const override;
};

}  // namespace game
