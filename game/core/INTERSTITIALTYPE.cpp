/*
 * Turns an advert placement into a named message that carries the enum's integer value, sent to
 * the given object.
 */
#include "game/core/INTERSTITIALTYPE.hpp"

#include "engine/runtime.hpp"
#include "game/core/Messages.hpp"

namespace game {

void request_interstitial(engine::GameObject* ads_obj, INTERSTITIALTYPE type, bool DateChecker) {
    (void)DateChecker;
    if (ads_obj) engine::send_message(*ads_obj, msg::ShowInterstitial, static_cast<int>(type));
}

}  // namespace game
