#pragma once
// Interstitial placements (fixed values; callers pass them as integers), and the one call every
// screen uses to ask the advert object for one.

#include "engine/game_object.hpp"

namespace game {

enum class INTERSTITIALTYPE {
    SettingsInterstitial = 0,
    ExitInterstitial = 1,
    LevelStartInterstitial = 2,
    PauseInterstitial = 3,
    LevelFailInterstitial = 4,
    LevelSuccessInterstitial = 5,
    SimpleInterstitial = 6,
};

// Asks the advert manager on `ads_obj` to ShowInterstitial(type, DateChecker): the named
// message "ShowInterstitial" with the placement number (the date-check flag does not change the
// manager's decision, so it is not passed). Nothing happens when `ads_obj` is empty.
void request_interstitial(engine::GameObject* ads_obj, INTERSTITIALTYPE type, bool DateChecker);

}  // namespace game
