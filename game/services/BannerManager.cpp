/*
 * Hands out the singleton, naming its object again on each call, and registers its two empty
 * banner operations under their names.
 */
#include "game/services/BannerManager.hpp"

namespace game {

BannerManager& BannerManager::Instance() {
    BannerManager* m = mInstance();
    m->game_object().set_name("Banner Manager");
    return *m;
}

const engine::OpTable& BannerManager::operations() const {
    static const engine::OpTable table{
        {"ShowBanner", &BannerManager::ShowBanner},
        {"HideBanner", &BannerManager::HideBanner},
    };
    return table;
}

}  // namespace game
