#pragma once
// The outside services answer on the main thread: one persistent object ("sdk_services"),
// made by the first service that needs it, polls them all once a frame in the update phase
// (web transfers, remote configuration, advert network, mediation, purchasing, analytics) and
// draws what they put on screen (a shown advert, the banner strip, a purchase confirmation)
// as immediate-mode interface on top of the game.

#include "engine/game_object.hpp"

namespace sdk {

class ServicePump : public engine::Component {
public:
    void update() override;
    void on_gui(engine::Gui& gui) override;
    void on_destroy() override;
};

// Makes the pump if the running game has none yet.
void ensure_pump();
// Polls every service once (the pump's frame work; tests may call it directly).
void poll_services();

// Real seconds since the runtime began (the services' clock: adverts load while paused).
double service_clock();

}  // namespace sdk
