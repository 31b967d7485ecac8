/*
 * Simulates an advert service with due times instead of a network. init() and the load calls only
 * set a flag and a due time; poll() compares them with the service clock, settles the outcome and
 * tells the listener. The show calls hand a ready advert to AdvertScreen, whose finish callback
 * reports the closing events. A load that falls due before initialisation has completed fails, so
 * init() has to be called early enough.
 */
#include "sdk/mediation.hpp"

#include "engine/runtime.hpp"
#include "sdk/service_log.hpp"
#include "engine/statics.hpp"
#include "sdk/advert_screen.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"

namespace sdk {

namespace {
const engine::StaticReset reset_mediation{[] { Mediation::instance().reset(); }};
}  // namespace

Mediation& Mediation::instance() {
    static Mediation m;
    return m;
}

// A fresh object also drops the listener, any forced fill and the random generator. The address
// stays the same, so the pointer held by an advert still on screen remains valid.
void Mediation::reset() { *this = Mediation(); }

void Mediation::validate_integration() {
    service_note(std::string("mediation: integration ") + (listener_ ? "valid" : "has no listener"));
}

void Mediation::init(const std::string& app_key) {
    if (initialized_ || initializing_) return;
    if (app_key.empty()) {
        service_note("mediation: init failed: the application key is empty");
        return;
    }
    ensure_pump();
    app_key_ = app_key;
    initializing_ = true;
    init_due_ = service_clock() + settings().number("mediation.init_delay_seconds", 0.5);
}

double Mediation::load_due() const { return service_clock() + settings().number("mediation.load_delay_seconds", 1.0); }

void Mediation::load_interstitial() {
    // One load at a time, and none while an advert is waiting to be shown.
    if (interstitial_loading_ || interstitial_ready_) return;
    ensure_pump();
    interstitial_loading_ = true;
    interstitial_due_ = load_due();
}

void Mediation::load_rewarded_video() {
    if (rewarded_loading_ || rewarded_available_) return;
    ensure_pump();
    rewarded_loading_ = true;
    rewarded_due_ = load_due();
}

bool Mediation::draw_fill() {
    if (forced_fill_) return *forced_fill_;
    double rate = settings().number("mediation.fill_rate", 1.0);
    // Rates of 1 or more and of 0 or less are settled without a draw, so they do not advance the
    // generator.
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    if (!rng_) rng_.emplace((engine::Runtime::exists() ? engine::runtime().config().seed : 1) ^ 0x1e0d1a);
    return rng_->value() < rate;
}

void Mediation::poll() {
    double now = service_clock();
    // Handled before the loads, so one settled in the same poll finds the service initialised:
    // with the default delays, init() and a load at 10.0 fall due at 10.5 and 11.0, and a first
    // poll at 11.2 settles both in that order.
    if (initializing_ && now >= init_due_) {
        initializing_ = false;
        initialized_ = true;
        listener_.notify([](MediationListener& l) { l.on_sdk_initialized(); });
    }
    bool online = !engine::Runtime::exists() || engine::app().internet_reachable();
    if (interstitial_loading_ && now >= interstitial_due_) {
        // Cleared before the callbacks, so a listener may ask for the next load from inside them.
        interstitial_loading_ = false;
        // The fill is drawn last, so a load that fails for want of initialisation or internet uses
        // no draw.
        if (initialized_ && online && draw_fill()) {
            interstitial_ready_ = true;
            listener_.notify([](MediationListener& l) { l.on_interstitial_ready(); });
        } else {
            listener_.notify([this](MediationListener& l) {
                l.on_interstitial_load_failed({initialized_ ? 509 : 508, initialized_ ? "no fill" : "not initialised"});
            });
        }
    }
    if (rewarded_loading_ && now >= rewarded_due_) {
        rewarded_loading_ = false;
        rewarded_available_ = initialized_ && online && draw_fill();
        listener_.notify([this](MediationListener& l) { l.on_rewarded_availability_changed(rewarded_available_); });
    }
}

void Mediation::show_interstitial() {
    if (!interstitial_ready_) {
        if (auto* l = listener()) l->on_interstitial_show_failed({509, "no interstitial ready"});
        return;
    }
    ShownAdvert shown{"mediation", "DefaultInterstitial", false, 0, settings().number("adverts.show_seconds", 5.0)};
    bool opened = AdvertScreen::instance().open(
        shown, [this](bool) { listener_.notify([](MediationListener& l) { l.on_interstitial_closed(); }); });
    if (!opened) {
        // The advert stays ready here, so it can be shown once the screen is free.
        if (auto* l = listener()) l->on_interstitial_show_failed({520, "another advert is on screen"});
        return;
    }
    interstitial_ready_ = false;
    ++shows_started_;
    if (auto* l = listener()) {
        l->on_interstitial_opened();
        l->on_interstitial_show_succeeded();
    }
}

void Mediation::show_rewarded_video(const std::string& placement) {
    if (!rewarded_available_) {
        if (auto* l = listener()) l->on_rewarded_show_failed({509, "no rewarded video available"});
        return;
    }
    ShownAdvert shown{"mediation", placement, true, 0, settings().number("adverts.rewarded_seconds", 15.0)};
    bool opened = AdvertScreen::instance().open(shown, [this, placement](bool completed) {
        listener_.notify([&](MediationListener& l) {
            if (completed) {
                l.on_rewarded_ended();
                l.on_rewarded_rewarded(placement, "Virtual Item", 1);
            }
            l.on_rewarded_closed();
        });
    });
    if (!opened) {
        if (auto* l = listener()) l->on_rewarded_show_failed({520, "another advert is on screen"});
        return;
    }
    // Cleared before the listener hears of the opening, so it may load the next video from those
    // callbacks.
    rewarded_available_ = false;
    ++shows_started_;
    if (auto* l = listener()) {
        l->on_rewarded_availability_changed(false);
        l->on_rewarded_opened();
        l->on_rewarded_started();
    }
}

}  // namespace sdk
