/*
 * Connects the game to the mediation service for interstitials and rewarded videos, and writes the
 * service's events to the log. InitializeIronSourcce registers this component as listener and
 * starts the service; the initialized event then requests the first advert of both kinds. The two
 * show methods ask the service whether an advert is ready and queue a later load by name. An
 * earned reward goes to the receiver waiting in the AdManager on the same game object.
 */
#include "game/services/IronSourceAdapter.hpp"

#include "engine/runtime.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/reward_video_interface.hpp"
#include "sdk/settings.hpp"

namespace game {

namespace {
sdk::Mediation& med() { return sdk::Mediation::instance(); }
void ironsource_note(const std::string& line) { engine::log().write("IronSource: " + line); }
}  // namespace

// The key is read at construction, so a value assigned to MyAppKey later takes effect only if it
// is set before InitializeIronSourcce passes it on.
IronSourceAdapter::IronSourceAdapter() { MyAppKey = sdk::settings().text("mediation.app_key"); }

void IronSourceAdapter::InitializeIronSourcce() {
    // The listener is registered before init, because on_sdk_initialized starts the first loads
    // and would be missed if it fired with no listener set.
    med().set_listener(*this);
    med().validate_integration();
    ironsource_note("engine version " + std::string("waveshooter engine 1"));
    med().init(MyAppKey);
}

void IronSourceAdapter::on_sdk_initialized() {
    LoadInterstitial();
    LoadRewardedVideo();
}

void IronSourceAdapter::LoadInterstitial() { med().load_interstitial(); }
void IronSourceAdapter::LoadRewardedVideo() { med().load_rewarded_video(); }

void IronSourceAdapter::ShowInterstitials() {
    if (med().is_interstitial_ready()) med().show_interstitial();
    // Queued whether or not an advert was shown, so a call that found nothing ready still leads to
    // a new request.
    invoke("LoadInterstitial", 15);
}

void IronSourceAdapter::ShowRewardedVideo() {
    if (med().is_rewarded_video_available()) med().show_rewarded_video();
    invoke("LoadRewardedVideo", 15);
}

void IronSourceAdapter::HideBanner() { med().hide_banner(); }
void IronSourceAdapter::DestroyBanner() { med().destroy_banner(); }
void IronSourceAdapter::OnApplicationPause(bool isPaused) { med().on_application_pause(isPaused); }

void IronSourceAdapter::on_rewarded_rewarded(const std::string& placement, const std::string& reward, int amount) {
    // The reward's name and amount are only logged; what the player gets is decided by
    // VideoAdCompleted on the waiting object. The reference is cleared afterwards, even if that
    // object has no reward_video_interface, so a second reward event with no new receiver credits
    // nothing.
    auto* manager = game_object().get<AdManager>();
    if (manager && manager->DoubleCoinsButtonObj) {
        if (auto* offer = manager->DoubleCoinsButtonObj->get<reward_video_interface>()) offer->VideoAdCompleted();
        manager->DoubleCoinsButtonObj.reset();
    }
    ironsource_note("rewarded " + placement + " " + reward + " " + std::to_string(amount));
}

void IronSourceAdapter::on_rewarded_show_failed(const sdk::MediationError& e) {
    ironsource_note("rewarded video show failed: " + e.description);
    // Requests a replacement at once instead of waiting for the load that ShowRewardedVideo
    // queued.
    LoadRewardedVideo();
}

void IronSourceAdapter::on_interstitial_ready() { ironsource_note("interstitial ready"); }
void IronSourceAdapter::on_interstitial_load_failed(const sdk::MediationError& e) { ironsource_note("interstitial load failed: " + e.description); }
void IronSourceAdapter::on_interstitial_opened() { ironsource_note("interstitial opened"); }
void IronSourceAdapter::on_interstitial_show_succeeded() { ironsource_note("interstitial show succeeded"); }
void IronSourceAdapter::on_interstitial_show_failed(const sdk::MediationError& e) { ironsource_note("interstitial show failed: " + e.description); }
void IronSourceAdapter::on_interstitial_clicked() { ironsource_note("interstitial clicked"); }
void IronSourceAdapter::on_interstitial_closed() { ironsource_note("interstitial closed"); }
// Availability is not stored: ShowRewardedVideo asks the service again at the moment of showing,
// so there is no flag here to keep in step.
void IronSourceAdapter::on_rewarded_availability_changed(bool available) {
    ironsource_note(std::string("rewarded video available: ") + (available ? "true" : "false"));
}
void IronSourceAdapter::on_rewarded_opened() { ironsource_note("rewarded video opened"); }
void IronSourceAdapter::on_rewarded_started() { ironsource_note("rewarded video started"); }
void IronSourceAdapter::on_rewarded_ended() { ironsource_note("rewarded video ended"); }
void IronSourceAdapter::on_rewarded_clicked() { ironsource_note("rewarded video clicked"); }
void IronSourceAdapter::on_rewarded_closed() { ironsource_note("rewarded video closed"); }
void IronSourceAdapter::on_banner_loaded() { ironsource_note("banner loaded"); }
void IronSourceAdapter::on_banner_load_failed(const sdk::MediationError& e) { ironsource_note("banner load failed: " + e.description); }
void IronSourceAdapter::on_offerwall_available(bool available) { ironsource_note(std::string("offer wall available: ") + (available ? "true" : "false")); }
void IronSourceAdapter::on_impression(const std::string& data) { ironsource_note("impression " + data); }

const engine::OpTable& IronSourceAdapter::operations() const {
    // Built on the first call and shared by all instances. LoadBanner has an empty body, so its
    // message is accepted without effect.
    static const engine::OpTable table{
        {"InitializeIronSourcce", &IronSourceAdapter::InitializeIronSourcce},
        {"LoadInterstitial", &IronSourceAdapter::LoadInterstitial},
        {"LoadRewardedVideo", &IronSourceAdapter::LoadRewardedVideo},
        {"ShowInterstitials", &IronSourceAdapter::ShowInterstitials},
        {"ShowRewardedVideo", &IronSourceAdapter::ShowRewardedVideo},
        {"LoadBanner", &IronSourceAdapter::LoadBanner},
        {"HideBanner", &IronSourceAdapter::HideBanner},
        {"DestroyBanner", &IronSourceAdapter::DestroyBanner},
        {"OnApplicationPause", &IronSourceAdapter::OnApplicationPause},
    };
    return table;
}

}  // namespace game
