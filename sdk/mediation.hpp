#pragma once
// The advert mediation service as this build provides it: initialise with the application key,
// an interstitial and a rewarded video that load after a delay with a fill rate, shown as a
// full-screen advert (AdvertScreen). Events go to the one registered listener, on the main
// thread, in the services' poll or following the advert on screen. A rewarded video watched
// to the end reports, in this order: ended, rewarded, closed; a skipped one only closed.
//
// Settings: mediation.init_delay_seconds (0.5), mediation.load_delay_seconds (1),
// mediation.fill_rate (1); the advert lengths are the network's (adverts.show_seconds,
// adverts.rewarded_seconds).

#include <optional>
#include <string>

#include "engine/random.hpp"
#include "sdk/listener.hpp"

namespace sdk {

struct MediationError {
    int code = 0;
    std::string description;
};

// Every event of the service; a listener overrides those it cares about.
class MediationListener {
public:
    virtual ~MediationListener() = default;
    virtual void on_sdk_initialized() {}
    // interstitial
    virtual void on_interstitial_ready() {}
    virtual void on_interstitial_load_failed(const MediationError&) {}
    virtual void on_interstitial_opened() {}
    virtual void on_interstitial_show_succeeded() {}
    virtual void on_interstitial_show_failed(const MediationError&) {}
    virtual void on_interstitial_clicked() {}
    virtual void on_interstitial_closed() {}
    // rewarded video
    virtual void on_rewarded_availability_changed(bool available) {}
    virtual void on_rewarded_opened() {}
    virtual void on_rewarded_started() {}
    virtual void on_rewarded_ended() {}
    virtual void on_rewarded_rewarded(const std::string& placement, const std::string& reward, int amount) {}
    virtual void on_rewarded_show_failed(const MediationError&) {}
    virtual void on_rewarded_clicked() {}
    virtual void on_rewarded_closed() {}
    // banner, offer wall, impressions (this build serves none; the events exist for adapters)
    virtual void on_banner_loaded() {}
    virtual void on_banner_load_failed(const MediationError&) {}
    virtual void on_offerwall_available(bool available) {}
    virtual void on_impression(const std::string& data) {}
};

class Mediation {
public:
    static Mediation& instance();

    // The listener must be a component.
    void set_listener(MediationListener& listener) { listener_ = ListenerRef<MediationListener>(listener); }
    // Checks the integration and logs the result.
    void validate_integration();
    // An empty key fails (logged) and nothing ever loads.
    void init(const std::string& app_key);
    bool initialized() const { return initialized_; }
    const std::string& app_key() const { return app_key_; }

    void load_interstitial();
    bool is_interstitial_ready() const { return interstitial_ready_; }
    void show_interstitial();

    void load_rewarded_video();
    bool is_rewarded_video_available() const { return rewarded_available_; }
    void show_rewarded_video(const std::string& placement = "DefaultRewardedVideo");

    void on_application_pause(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void hide_banner() {}
    void destroy_banner() {}

    // Steering for tests and scenarios: nullopt uses the fill rate.
    void set_forced_fill(std::optional<bool> fill) { forced_fill_ = fill; }
    int shows_started() const { return shows_started_; }

    void poll();
    void reset();

private:
    MediationListener* listener() const { return listener_.get(); }
    bool draw_fill();
    double load_due() const;

    ListenerRef<MediationListener> listener_;
    std::string app_key_;
    bool initializing_ = false, initialized_ = false;
    double init_due_ = 0;
    bool interstitial_loading_ = false, interstitial_ready_ = false;
    double interstitial_due_ = 0;
    bool rewarded_loading_ = false, rewarded_available_ = false;
    double rewarded_due_ = 0;
    bool paused_ = false;
    std::optional<bool> forced_fill_;
    std::optional<engine::Random> rng_;
    int shows_started_ = 0;
};

}  // namespace sdk
