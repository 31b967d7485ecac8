#include "sdk/services.hpp"

#include <cmath>

#include "engine/gui.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "sdk/advert_network.hpp"
#include "sdk/advert_screen.hpp"
#include "sdk/analytics.hpp"
#include "sdk/mediation.hpp"
#include "sdk/purchasing.hpp"
#include "sdk/remote_config.hpp"
#include "sdk/web.hpp"

namespace sdk {

namespace {
engine::Ref<engine::GameObject> pump_object;
const engine::StaticReset reset_services{[] { pump_object.reset(); }};
}  // namespace

double service_clock() { return engine::Runtime::exists() ? engine::time().real_time() : 0.0; }

void ensure_pump() {
    if (!engine::Runtime::exists()) return;
    if (auto* o = pump_object.get(); o && !o->pending_destroy()) return;
    auto& rt = engine::runtime();
    auto& object = rt.create_object("sdk_services");
    object.add<ServicePump>();
    rt.dont_destroy_on_load(object);
    pump_object = &object;
}

namespace {
// A listener's exception that a service did not catch itself stops that service's poll for this
// frame only, never the pump that drives them all.
template <class F>
void services_poll_one(const char* service, F&& poll) {
    try {
        poll();
    } catch (...) {
        engine::callback_failed(service);
    }
}
}  // namespace

void poll_services() {
    services_poll_one("the web client", [] { Web::instance().poll(); });
    services_poll_one("the remote configuration", [] { RemoteConfig::instance().poll(); });
    services_poll_one("the advert network", [] { AdvertNetwork::instance().poll(); });
    services_poll_one("the advert mediation", [] { Mediation::instance().poll(); });
    services_poll_one("the purchasing service", [] { Purchasing::instance().poll(); });
    services_poll_one("the analytics service", [] { Analytics::instance().poll(); });
}

void ServicePump::update() { poll_services(); }

void ServicePump::on_destroy() { Analytics::instance().flush(); }

void ServicePump::on_gui(engine::Gui& gui) {
    gui.set_layer(1);  // over every screen of the game, whichever draws later
    const engine::Vec2 canvas = gui.canvas_size();
    const float w = canvas.x, h = canvas.y;
    auto& screen = AdvertScreen::instance();
    if (auto& banner = screen.banner(); banner && !screen.showing()) {
        gui.box({w / 2 - 320, h - 100, 640, 100}, "Advert banner: " + *banner);
    }
    if (const ShownAdvert* ad = screen.current()) {
        gui.box({0, 0, w, h}, std::string(ad->rewarded ? "Rewarded video" : "Advert") + ": " + ad->placement);
        const double left = screen.remaining();
        const engine::GuiRect close{w - 140, 20, 120, 60};
        // The seconds left stand just before the skip button, level with its caption, where a
        // player looking for the way out reads them.
        if (left > 0)
            gui.label({close.x - 30, close.y + (close.h - 20) / 2, 26, 24},
                      std::to_string(static_cast<int>(std::ceil(left))));
        if (gui.cancel_button(close, left > 0 ? "Skip advert" : "Close advert")) screen.close();
    }
    auto& store = Purchasing::instance();
    if (const Product* p = store.awaiting_confirmation()) {
        gui.shade({0, 0, w, h});  // answered before anything else is pressed
        gui.box({w / 2 - 300, h / 2 - 150, 600, 300}, "Buy " + p->title + " for " + p->price + "?");
        if (gui.button({w / 2 - 260, h / 2 + 40, 240, 80}, "Buy")) store.confirm();
        // Not buying is the keys' first choice: a purchase takes a deliberate move to "Buy".
        if (gui.safe_cancel_button({w / 2 + 20, h / 2 + 40, 240, 80}, "Cancel")) store.cancel();
    }
}

}  // namespace sdk
