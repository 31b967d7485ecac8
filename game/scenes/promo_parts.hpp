#pragma once
// The publisher's cross-promotion pieces as the menu and level scenes place them: a banner strip
// per screen panel with the panel's banner handler, the full-screen interstitial with its close
// countdown, the icon advert and the more-games button. Their built-in content is the game list
// content/promo_games.txt (icons "promo_icon_1" ... "promo_icon_16") and the five promotions of
// content/promo_inst.txt (pictures "promo_inst_1" ... "promo_inst_5"), until the download
// service has fresher content.
//
//   banner_on(pause, BANNERTYPE::InGameBanner);
//   build_promo_interstitial(canvas, {start, pause, success, fail, store, rate});

#include <array>

#include "engine/game_object.hpp"
#include "game/services/AdManager.hpp"

namespace game {

class BannerHandlerScript;
class Custom_Interstitial;
class custom_banner_timer;
class native_icon_ad;

// A cross-promotion strip "custom_banner" at `at` on `panel` (the bottom of a full-screen one), and the panel's banner
// handler that shows `type` (always BANNEROPTION::ShowBanner) and keeps the strip away while a
// network banner is on screen.
BannerHandlerScript& banner_on(engine::GameObject& panel, BANNERTYPE type, engine::Vec2 at = {0, -325});
// The interstitial "Custom_Interstitial" on `canvas`. In a level scene `panels` are its
// LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel and RateUsPanel; in the
// menu they are all empty.
Custom_Interstitial& build_promo_interstitial(engine::GameObject& canvas,
                                              const std::array<engine::Ref<engine::GameObject>, 6>& panels = {});
// The icon advert "native_icon_ad" on `parent`.
native_icon_ad& build_icon_ad(engine::GameObject& parent, engine::Vec2 at);
// The more-games button "open_top_new_game" on `parent`.
void build_top_new_games(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);

}  // namespace game
