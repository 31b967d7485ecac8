// The services on the advert object. The advert manager, its network adapters, the purchase
// controller and the download service come with the services; until then the object is bare,
// so InitializeAds and the interstitial requests have no receiver and nothing happens.

#include "game/scenes/startup_scene.hpp"

namespace game {

void attach_advert_services(engine::GameObject& ads_obj) { (void)ads_obj; }

}  // namespace game
