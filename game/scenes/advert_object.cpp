// The services on the advert object: the advert manager, its network adapters, the advert
// counters, the purchase controller, the download service and the remote ad setting.

#include "game/scenes/startup_scene.hpp"
#include "game/services/AdvertObject.hpp"

namespace game {

void attach_advert_services(engine::GameObject& ads_obj) { add_advert_services(ads_obj); }

}  // namespace game
