#pragma once
// The advert pieces as the menu and level scenes place them: the publisher's banner strip per
// screen panel with the panel's banner handler, its full-screen interstitial with the close
// countdown, the icon advert and the more-games button; and the rewarded-video offers. Their built-in content is the game list
// content/promo_games.txt (icons "promo_icon_1" ... "promo_icon_16") and the five promotions of
// content/promo_inst.txt (pictures "promo_inst_1" ... "promo_inst_5"), until the download
// service has fresher content.
//
//   banner_on(pause, BANNERTYPE::InGameBanner);
//   build_promo_interstitial(canvas, {start, pause, success, fail, store, rate});

#include <array>
#include <string>

#include "engine/game_object.hpp"
#include "game/services/AdManager.hpp"

namespace game {

class BannerHandlerScript;
class Custom_Interstitial;
class custom_banner_timer;
class native_icon_ad;
class reward_video_interface;

// A cross-promotion strip "custom_banner" at `at` on `panel` (the bottom of a full-screen one), and the panel's banner
// handler that shows `type` (always BANNEROPTION::ShowBanner) and keeps the strip away while a
// network banner is on screen.
BannerHandlerScript& banner_on(engine::GameObject& panel, BANNERTYPE type, engine::Vec2 at = {0, -325});
// Only the handler, for a prompt that shows over a panel with a strip of its own: the network
// banner follows it, the strip underneath stays the panel's.
BannerHandlerScript& banner_handler_on(engine::GameObject& prompt, BANNERTYPE type);
// The interstitial "Custom_Interstitial" on `canvas`. In a level scene `panels` are its
// LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel and RateUsPanel; in the
// menu they are all empty.
Custom_Interstitial& build_promo_interstitial(engine::GameObject& canvas,
                                              const std::array<engine::Ref<engine::GameObject>, 6>& panels = {});
// The icon advert "native_icon_ad" on `parent`.
native_icon_ad& build_icon_ad(engine::GameObject& parent, engine::Vec2 at);
// The more-games button "open_top_new_game" on `parent`.
void build_top_new_games(engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);
// A rewarded-video offer: a button `name` on `parent` bound to its own double_coins_pressed. The
// caller sets its kind and its reward panel.
reward_video_interface& video_offer(engine::GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                    const std::string& caption);
// A coin offer with its own small reward panel on `parent` (a store): the panel shows the coins
// granted until its OK button.
reward_video_interface& free_coins_offer(engine::GameObject& parent, engine::Vec2 at, int coins);

}  // namespace game
