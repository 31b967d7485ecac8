/*
 * Acts as an advert network inside the process: requests are queued with a due time, and poll
 * later settles those that are due and tells their listeners. The usual path is initialize, load,
 * poll, show; a show needs a completed start and a loaded placement, and opening the advert uses
 * that load up. Full-screen and banner loads share one pending list, told apart by a flag, but
 * their loaded state is kept apart. AdvertScreen puts the adverts on screen and reports how they
 * ended.
 */
#include "sdk/advert_network.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "sdk/advert_screen.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"

namespace sdk {

namespace {
// The lambda fetches the instance when it runs, so it holds no reference to the network from
// static initialisation.
const engine::StaticReset reset_advert_network{[] { AdvertNetwork::instance().reset(); }};

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

// Without a default case the compiler can warn when a new enumerator is not handled; the return
// after the switch covers values outside the enum.
const char* to_string(AdvertInitError e) {
    switch (e) {
        case AdvertInitError::internal_error: return "INTERNAL_ERROR";
        case AdvertInitError::invalid_argument: return "INVALID_ARGUMENT";
        case AdvertInitError::ad_blocker_detected: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}
const char* to_string(AdvertLoadError e) {
    switch (e) {
        case AdvertLoadError::initialize_failed: return "INITIALIZE_FAILED";
        case AdvertLoadError::internal_error: return "INTERNAL_ERROR";
        case AdvertLoadError::invalid_argument: return "INVALID_ARGUMENT";
        case AdvertLoadError::no_fill: return "NO_FILL";
        case AdvertLoadError::timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}
const char* to_string(AdvertShowError e) {
    switch (e) {
        case AdvertShowError::not_initialized: return "NOT_INITIALIZED";
        case AdvertShowError::not_ready: return "NOT_READY";
        case AdvertShowError::video_player_error: return "VIDEO_PLAYER_ERROR";
        case AdvertShowError::invalid_argument: return "INVALID_ARGUMENT";
        case AdvertShowError::no_connection: return "NO_CONNECTION";
        case AdvertShowError::already_showing: return "ALREADY_SHOWING";
        case AdvertShowError::internal_error: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}
const char* to_string(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::skipped: return "SKIPPED";
        case ShowCompletionState::completed: return "COMPLETED";
        case ShowCompletionState::unknown: return "UNKNOWN";
    }
    return "UNKNOWN";
}

AdvertNetwork& AdvertNetwork::instance() {
    static AdvertNetwork network;
    return network;
}

// Pending loads are dropped without a callback. init_due_ may keep its old value, as poll reads it
// only while initializing_ is set. Clearing rng_ makes the next draw seed it afresh.
void AdvertNetwork::reset() {
    received_.clear();
    game_id_.clear();
    test_mode_ = initialized_ = initializing_ = false;
    init_listener_ = {};
    pending_.clear();
    loaded_.clear();
    banner_loaded_.clear();
    banner_position_ = BannerPosition::bottom_center;
    forced_fill_.reset();
    rng_.reset();
    shows_started_ = 0;
    load_requests_.clear();
}

void AdvertNetwork::set_metadata(const MetaData& record) { received_.push_back(record); }

// Searches from the newest record back. The pointer leads into received_, so a later set_metadata
// or reset can leave it dangling.
const MetaData* AdvertNetwork::last_metadata(const std::string& category) const {
    for (auto it = received_.rbegin(); it != received_.rend(); ++it)
        if (it->category == category) return &*it;
    return nullptr;
}

// A call during or after a successful start returns without telling its listener. A failed start
// leaves both flags false, so it can be tried again.
void AdvertNetwork::initialize(const std::string& game_id, bool test_mode, AdvertInitListener& listener) {
    if (initialized_ || initializing_) return;  // one start per run
    ensure_pump();
    game_id_ = game_id;
    test_mode_ = test_mode;
    init_listener_ = ListenerRef<AdvertInitListener>(listener);
    initializing_ = true;
    // With the default delay, a call at 10.0 s is answered by the first poll at 10.5 s or later.
    init_due_ = service_clock() + settings().number("adverts.init_delay_seconds", 0.5);
}

void AdvertNetwork::load(const std::string& placement, AdvertLoadListener& listener) {
    ensure_pump();
    // Recorded before the search below, so repeated requests are listed even when they share one
    // pending load.
    load_requests_.push_back(placement);
    for (auto& p : pending_)
        if (!p.banner && p.placement == placement) {
            // The new listener replaces the old one, which hears nothing, and the due time stays:
            // with a 1 s delay, asking again after 0.6 s still leaves 0.4 s to wait.
            p.listener = ListenerRef<AdvertLoadListener>(listener);  // one load in flight per placement
            return;
        }
    pending_.push_back({placement, ListenerRef<AdvertLoadListener>(listener),
                        service_clock() + settings().number("adverts.load_delay_seconds", 1.0), false});
}

void AdvertNetwork::banner_load(const std::string& placement, AdvertLoadListener& listener) {
    ensure_pump();
    load_requests_.push_back(placement);
    // Only one banner load is in flight, whatever its placement: a newer request takes over the
    // entry and keeps its due time.
    for (auto& p : pending_)
        if (p.banner) {
            p.placement = placement;
            p.listener = ListenerRef<AdvertLoadListener>(listener);
            return;
        }
    pending_.push_back({placement, ListenerRef<AdvertLoadListener>(listener),
                        service_clock() + settings().number("adverts.load_delay_seconds", 1.0), true});
}

bool AdvertNetwork::is_loaded(const std::string& placement) const { return contains(loaded_, placement); }

// A forced result wins over the rate. Rates at or beyond 0 and 1 are decided without a random
// draw, so they do not advance the generator.
bool AdvertNetwork::draw_fill() {
    if (forced_fill_) return *forced_fill_;
    double rate = settings().number("adverts.fill_rate", 1.0);
    if (rate >= 1) return true;
    if (rate <= 0) return false;
    // Created at the first real draw and seeded from the run's configuration, so the same seed and
    // order of draws give the same fills. Without a runtime the seed base is 1.
    if (!rng_) rng_.emplace((engine::Runtime::exists() ? engine::runtime().config().seed : 1) ^ 0xad5eed);
    return rng_->value() < rate;
}

void AdvertNetwork::poll() {
    double now = service_clock();
    // The start is settled before the loads, so a load due in the same poll as a successful start
    // can still succeed.
    if (initializing_ && now >= init_due_) {
        initializing_ = false;
        if (game_id_.empty()) {
            init_listener_.notify([](AdvertInitListener& l) {
                l.on_initialization_failed(AdvertInitError::invalid_argument, "the game identifier is empty");
            });
        } else {
            initialized_ = true;
            init_listener_.notify([](AdvertInitListener& l) { l.on_initialization_complete(); });
        }
    }
    // Loads that are due, in request order; callbacks may request new loads.
    std::vector<Pending> due;
    // Due entries are moved out before any load listener is called, because a callback that calls
    // load may grow pending_ and invalidate the iterators. Its new request waits for a later poll,
    // even with a delay of 0.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    bool online = !engine::Runtime::exists() || engine::app().internet_reachable();
    for (auto& p : due) {
        AdvertLoadError error{};
        std::string message;
        bool ok = false;
        // The first failing test decides the error. The fill comes last, so loads refused for
        // other reasons use up no random draw.
        if (!initialized_) {
            error = AdvertLoadError::initialize_failed;
            message = "the advert network is not initialised";
        } else if (!online) {
            error = AdvertLoadError::internal_error;
            message = "no internet connection";
        } else if (!draw_fill()) {
            error = AdvertLoadError::no_fill;
            message = "no advert available for this placement";
        } else {
            ok = true;
        }
        // The loaded state is stored before the listener hears of it, so on_ad_loaded may call
        // show at once. A banner replaces the one loaded before; a placement is listed once,
        // however often it is loaded.
        if (ok) {
            if (p.banner)
                banner_loaded_ = p.placement;
            else if (!contains(loaded_, p.placement))
                loaded_.push_back(p.placement);
        }
        p.listener.notify([&](AdvertLoadListener& l) {
            if (ok)
                l.on_ad_loaded(p.placement);
            else
                l.on_ad_failed_to_load(p.placement, error, message);
        });
    }
}

void AdvertNetwork::show(const std::string& placement, AdvertShowListener& listener) {
    if (!initialized_) {
        listener.on_show_failure(placement, AdvertShowError::not_initialized, "the advert network is not initialised");
        return;
    }
    if (!is_loaded(placement)) {
        listener.on_show_failure(placement, AdvertShowError::not_ready, "the placement is not loaded");
        return;
    }
    bool rewarded = contains(settings().list("adverts.rewarded_placements"), placement);
    ShownAdvert shown{"network", placement, rewarded, 0,
                      settings().number(rewarded ? "adverts.rewarded_seconds" : "adverts.show_seconds", rewarded ? 15.0 : 5.0)};
    // The callback runs after this call has returned, when the listener may already be destroyed,
    // so it captures a ListenerRef and a copy of the placement instead of plain references.
    ListenerRef<AdvertShowListener> ref(listener);
    bool opened = AdvertScreen::instance().open(shown, [ref, placement](bool completed) {
        ref.notify([&](AdvertShowListener& l) {
            l.on_show_complete(placement, completed ? ShowCompletionState::completed : ShowCompletionState::skipped);
        });
    });
    // A refused open leaves the placement loaded and the count unchanged, so the same show can be
    // tried again later.
    if (!opened) {
        listener.on_show_failure(placement, AdvertShowError::already_showing, "another advert is on screen");
        return;
    }
    // One load serves one show. It is removed before on_show_start, so a listener that asks
    // is_loaded there gets false and can request the next load.
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), placement), loaded_.end());
    ++shows_started_;
    listener.on_show_start(placement);
}

void AdvertNetwork::banner_show(const std::string& placement) {
    // A name other than the last loaded banner is ignored silently. Showing does not use the load
    // up, so the banner can return after banner_hide.
    if (!initialized_ || banner_loaded_.empty() || banner_loaded_ != placement) return;
    AdvertScreen::instance().show_banner(placement);
}

void AdvertNetwork::banner_hide() { AdvertScreen::instance().hide_banner(); }

// Asks the screen instead of keeping a flag here, so the two cannot disagree.
bool AdvertNetwork::banner_showing() const { return AdvertScreen::instance().banner().has_value(); }

}  // namespace sdk
