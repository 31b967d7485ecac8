#pragma once
// The advert network as this build provides it. It keeps the metadata records the game hands it
// (the advertising consent), initialises with the game identifier, loads placements after a
// settable delay with a settable fill rate, shows a loaded placement as a full-screen advert
// (AdvertScreen) and shows a banner strip. Every callback arrives on the main thread, in the
// update phase of a later frame (the services' poll), never inside the call that caused it,
// except the show callbacks, which follow the advert on screen.
//
// Settings: adverts.init_delay_seconds (0.5), adverts.load_delay_seconds (1), adverts.fill_rate
// (1), adverts.show_seconds (5), adverts.rewarded_seconds (15), adverts.rewarded_placements
// (list of placement identifiers shown as rewarded videos).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "sdk/listener.hpp"

namespace sdk {

// A named metadata record with text entries ("gdpr": "consent" = "true").
struct MetaData {
    std::string category;
    std::map<std::string, std::string> entries;

    explicit MetaData(std::string category) : category(std::move(category)) {}
    void set(const std::string& key, std::string value) { entries[key] = std::move(value); }
    const std::string* get(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
};

enum class AdvertInitError { internal_error, invalid_argument, ad_blocker_detected };
enum class AdvertLoadError { initialize_failed, internal_error, invalid_argument, no_fill, timeout };
enum class AdvertShowError { not_initialized, not_ready, video_player_error, invalid_argument, no_connection, already_showing, internal_error };
enum class ShowCompletionState { skipped, completed, unknown };
enum class BannerPosition { top_left, top_center, top_right, bottom_left, bottom_center, bottom_right, center };

const char* to_string(AdvertInitError e);
const char* to_string(AdvertLoadError e);
const char* to_string(AdvertShowError e);
const char* to_string(ShowCompletionState s);

class AdvertInitListener {
public:
    virtual ~AdvertInitListener() = default;
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(AdvertInitError error, const std::string& message) = 0;
};
class AdvertLoadListener {
public:
    virtual ~AdvertLoadListener() = default;
    virtual void on_ad_loaded(const std::string& placement) = 0;
    virtual void on_ad_failed_to_load(const std::string& placement, AdvertLoadError error, const std::string& message) = 0;
};
class AdvertShowListener {
public:
    virtual ~AdvertShowListener() = default;
    virtual void on_show_failure(const std::string& placement, AdvertShowError error, const std::string& message) = 0;
    virtual void on_show_start(const std::string& placement) = 0;
    virtual void on_show_click(const std::string& placement) = 0;
    virtual void on_show_complete(const std::string& placement, ShowCompletionState state) = 0;
};

class AdvertNetwork {
public:
    // The network of this process (reset with the other process-wide state).
    static AdvertNetwork& instance();

    // --- consent and other metadata ---
    void set_metadata(const MetaData& record);
    // Every record received since the process began, in order.
    const std::vector<MetaData>& received_metadata() const { return received_; }
    // The last record of a category, or nullptr.
    const MetaData* last_metadata(const std::string& category) const;

    // --- start ---
    // Listeners must be components; they get no callback once destroyed.
    void initialize(const std::string& game_id, bool test_mode, AdvertInitListener& listener);
    bool is_initialized() const { return initialized_; }
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

    // --- full-screen placements ---
    void load(const std::string& placement, AdvertLoadListener& listener);
    void show(const std::string& placement, AdvertShowListener& listener);
    bool is_loaded(const std::string& placement) const;

    // --- banner ---
    void banner_set_position(BannerPosition position) { banner_position_ = position; }
    BannerPosition banner_position() const { return banner_position_; }
    void banner_load(const std::string& placement, AdvertLoadListener& listener);
    // Shows the loaded banner; nothing when it is not loaded.
    void banner_show(const std::string& placement);
    // Hides the banner; it stays loaded.
    void banner_hide();
    bool banner_showing() const;

    // --- steering for tests and scenarios ("advert fill on|off") ---
    // Forces every load to fill (true) or fail with no fill (false); nullopt: the fill rate.
    void set_forced_fill(std::optional<bool> fill) { forced_fill_ = fill; }
    std::optional<bool> forced_fill() const { return forced_fill_; }
    int shows_started() const { return shows_started_; }
    const std::vector<std::string>& load_requests() const { return load_requests_; }

    // Delivers due callbacks (the services' poll).
    void poll();
    void reset();

private:
    struct Pending {
        std::string placement;
        ListenerRef<AdvertLoadListener> listener;
        double due;
        bool banner;
    };
    bool draw_fill();

    std::vector<MetaData> received_;
    std::string game_id_;
    bool test_mode_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    double init_due_ = 0;
    ListenerRef<AdvertInitListener> init_listener_;
    std::vector<Pending> pending_;
    std::vector<std::string> loaded_;
    std::string banner_loaded_;
    BannerPosition banner_position_ = BannerPosition::bottom_center;
    std::optional<bool> forced_fill_;
    std::optional<engine::Random> rng_;
    int shows_started_ = 0;
    std::vector<std::string> load_requests_;
};

}  // namespace sdk
