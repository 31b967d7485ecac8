#pragma once
// The banner manager singleton: a persistent object "Banner Manager" made on first use. Its
// show and hide do nothing (banners are the advert manager's); the consumables store hides.

#include "game/core/Singleton.hpp"

namespace game {

class BannerManager : public Singleton<BannerManager> {
public:
    static BannerManager& Instance();
    void ShowBanner() {}
    void HideBanner() {}
    const engine::OpTable& operations() const override;
};

}  // namespace game
