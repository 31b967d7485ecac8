#pragma once
// Scenario commands for the outside services: "advert complete|skip", "advert fill", "purchase
// confirm|cancel", "remote priority N", "setting KEY=VALUE", "expect event", "expect consent"
// and "expect advert".

namespace engine {
class Registrations;
}

namespace game {

void add_service_commands(engine::Registrations& parts);

}  // namespace game
