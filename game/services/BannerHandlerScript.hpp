#pragma once
// One per screen panel: decides which banner the screen gets when the panel shows, and keeps
// the publisher's banner away while a network banner is on screen. Every 39 frames (the first
// time in the 40th frame of its life) it looks at AdManager::IsBannerOnScreen: a network banner
// on screen closes the publisher's banner, none brings it back.
//
//   auto& h = panel.add<game::BannerHandlerScript>();
//   h.MyBannerOption = game::BANNEROPTION::ShowBanner;
//   h.MyBannerTypeToShow = game::BANNERTYPE::InGameBanner;
//   h.banner_script = &banner;

#include "engine/component.hpp"
#include "game/services/AdManager.hpp"

namespace game {

class custom_banner_timer;

enum class BANNEROPTION : int { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };

class BannerHandlerScript : public engine::Component {
public:
    BANNEROPTION MyBannerOption = BANNEROPTION::ShowBanner;
    BANNERTYPE MyBannerTypeToShow = BANNERTYPE::DefaultBanner;
    BANNERPOSITION MyBannerPosition = BANNERPOSITION::Default;
    engine::Ref<custom_banner_timer> banner_script;
    bool CanDoCHeck = false;
    bool IsAdmob = false;
    int count = 40;

    engine::Ref<engine::GameObject> ads_obj;

    void awake() override { keep_banner_away(); }
    void start() override { keep_banner_away(); }
    // Also run by the publisher's interstitial when it closes over this panel.
    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    void keep_banner_away();
    AdManager* manager() const;
};

}  // namespace game
