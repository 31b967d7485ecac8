#pragma once
// Builds the advert object of the start-up scene: AdManager, the network and mediation
// adapters, Ads_Count_Analytics, Purchaser and Get_Data_From_Server (which tags it "ads_obj"
// and keeps it across scene loads), plus read_date for the remote ad setting. The publisher
// account comes from the setting publisher.account (an account name of accounts.json).
//
//   preloader.ads_obj = &game::make_advert_object();

#include "engine/game_object.hpp"

namespace game {

// A new object "ads_obj" carrying the services.
engine::GameObject& make_advert_object();
// Puts the services on an existing object (the start-up scene's "ads_obj").
void add_advert_services(engine::GameObject& ads_obj);

}  // namespace game
