/*
 * Applies a panel's banner choice to both sources: the network banner through AdManager and the
 * publisher's banner through banner_script. Enabling the panel first clears the network banner,
 * then shows the wanted type or closes both; update polls which of the two holds the screen, and
 * disabling hides the network banner. Awake and start act only for the NoBanner and HideBanner
 * options.
 */
#include "game/services/BannerHandlerScript.hpp"

#include "engine/runtime.hpp"
#include "game/core/Tags.hpp"
#include "game/services/custom_banner_timer.hpp"

namespace game {

AdManager* BannerHandlerScript::manager() const {
    auto* ads = ads_obj.get();
    return ads ? ads->get<AdManager>() : nullptr;
}

void BannerHandlerScript::keep_banner_away() {
    if (MyBannerOption != BANNEROPTION::NoBanner && MyBannerOption != BANNEROPTION::HideBanner) return;
    if (auto* b = banner_script.get()) {
        b->CanShowCustomBanner = false;
        b->close_btn_banner();
    }
}

void BannerHandlerScript::on_enable() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) ads_obj = ads;
    // DefaultBanner leaves the polling in update off; the other types turn it on unless the branch
    // for hidden banners clears CanDoCHeck again.
    IsAdmob = CanDoCHeck = MyBannerTypeToShow != BANNERTYPE::DefaultBanner;
    AdManager* m = manager();
    if (m) m->HideBanner();
    if (MyBannerOption == BANNEROPTION::ShowBanner) {
        if (!m) return;
        if (IsAdmob && MyBannerTypeToShow == BANNERTYPE::MainMenuBanner) {
            m->ShowBannerMainMenu(MyBannerPosition);
        } else if (IsAdmob && MyBannerTypeToShow == BANNERTYPE::InGameBanner) {
            m->ShowBannerInGame(MyBannerPosition);
        } else {
            m->ShowBanner(MyBannerTypeToShow);
        }
    } else {
        if (auto* b = banner_script.get()) b->CanShowCustomBanner = false;
        if (m) m->HideBanner();
        if (auto* b = banner_script.get()) b->close_btn_banner();
        CanDoCHeck = false;
    }
}

void BannerHandlerScript::update() {
    if (!IsAdmob || !CanDoCHeck) return;
    // Without a banner_script the count is not reset, so the check repeats each frame until one is
    // set.
    if (count <= 1) {
        if (auto* b = banner_script.get()) {
            if (AdManager::IsBannerOnScreen)
                b->close_btn_banner();  // the network banner owns the screen
            else
                b->on_btn_banner();
            count = 40;
        }
    }
    --count;
}

void BannerHandlerScript::on_disable() {
    if (AdManager* m = manager()) m->HideBanner();
}

}  // namespace game
