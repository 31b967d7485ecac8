/*
 * Runs the start-up scene: it settles testing mode, asks for consent or goes on with a stored
 * answer, fills in missing preferences and loads the main menu with activation held back. Both
 * consent paths meet in consent_taken(), which sends the advert message and shows the loading
 * panel. The panel's bar later calls now_start(), which releases the load.
 */
#include "game/core/preloadingscene.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/GameManager1.hpp"
#include "game/core/Messages.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/PrefKeys.hpp"
#include "sdk/advert_network.hpp"

namespace game {

bool preloadingscene::ignore_country = false;

namespace {
const engine::StaticReset reset_preloadingscene{[] { preloadingscene::ignore_country = false; }};

void write_volumes_if_missing() {
    auto& p = engine::prefs();
    // GameManager1's copy is set only along with a fresh key; a volume already stored is not
    // copied here.
    if (!p.has(keys::sound_value)) {
        p.set_float(keys::sound_value, 0.5f);
        GameManager1::sound_volume = 0.5f;
    }
    if (!p.has(keys::music_value)) {
        p.set_float(keys::music_value, 0.5f);
        GameManager1::music_volume = 0.5f;
    }
}
}  // namespace

// References are collected first and called afterwards, so a show() that adds or destroys objects
// can't upset the loops over them. Each reference is checked again just before its call.
void refresh_show_values() {
    auto& rt = engine::runtime();
    std::vector<engine::Ref<engine::Component>> displays;
    for (auto& o : rt.objects())
        if (o->active_in_hierarchy() && !o->pending_destroy())
            for (auto& c : o->components())
                if (c->type_name() == "show_values") displays.emplace_back(c.get());
    for (auto& d : displays)
        if (auto* c = d.get()) rt.call(*c, msg::show);
}

void preloadingscene::MakeTestingModeEnable() {
    can_ignour_country = true;
    // This matters only until total_coins is first written; after that the stored balance wins.
    default_coins = doNotIncreaseCoins ? 20 : 999999;
}

// Must run before start(), which copies can_ignour_country and passes default_coins on to the
// first-run balance. A release build overrides what the scene set for both.
void preloadingscene::awake() {
    if (engine::app().debug_build()) {
        MakeTestingModeEnable();
    } else {
        can_ignour_country = false;
        default_coins = 10;
    }
}

// start() repeats this through set_player_prefs(); the second pass finds both keys present and
// changes nothing.
void preloadingscene::on_enable() { write_volumes_if_missing(); }

void preloadingscene::start() {
    // Only the key's presence counts: a refusal is stored as 0 and skips the dialog on later
    // launches just as consent does.
    if (engine::prefs().has(keys::PlayerConsent)) {
        if (dialog) dialog->set_active(false);
        consent_taken();
    } else if (dialog) {
        dialog->set_active(true);
    }
    ignore_country = can_ignour_country;
    set_player_prefs();
    asyncOperation = engine::scenes().load_async(names::main_menu_scene);
    if (asyncOperation) asyncOperation->allow_activation = false;
}

void preloadingscene::consent_taken() {
    if (ads_obj) engine::send_message(*ads_obj, msg::InitializeAds);
    start_loading();
}

void preloadingscene::start_loading() {
    if (loading_panel) loading_panel->set_active(true);
}

void preloadingscene::now_start() {
    if (asyncOperation) asyncOperation->allow_activation = true;
}

void preloadingscene::yes_consent(int temp) {
    engine::send_to_main_camera(msg::Click);
    // The answer reaches the advert network before consent_taken() sends InitializeAds, so it is
    // already set when that message goes out.
    sdk::MetaData gdpr("gdpr");
    gdpr.set("consent", temp != 0 ? "true" : "false");
    sdk::AdvertNetwork::instance().set_metadata(gdpr);
    engine::prefs().set_int(keys::PlayerConsent, temp != 0 ? 1 : 0);
    if (dialog) dialog->set_active(false);
    consent_taken();
}

void preloadingscene::set_player_prefs() {
    auto& p = engine::prefs();
    // The three helpers leave an existing key alone, so running this on each launch keeps the
    // player's coins, counts and settings.
    auto int_if_missing = [&](std::string_view key, int v) {
        if (!p.has(key)) p.set_int(key, v);
    };
    auto float_if_missing = [&](std::string_view key, float v) {
        if (!p.has(key)) p.set_float(key, v);
    };
    auto string_if_missing = [&](std::string_view key, std::string_view v) {
        if (!p.has(key)) p.set_string(key, v);
    };
    for (int level = 1; level <= 5; ++level) int_if_missing(keys::level_fail_count(level), 1);
    string_if_missing(keys::stars_value1, keys::fresh_stars);
    string_if_missing(keys::stars_value2, keys::fresh_stars);
    string_if_missing(keys::stars_value3, keys::fresh_stars);
    int_if_missing(keys::tutorial, 0);
    p.set_int(keys::weapons_unlocked_1, 1);  // gun 1 is always owned
    int_if_missing(keys::Admob_ad_count, 1);
    int_if_missing(keys::Unity_ad_count, 1);
    int_if_missing(keys::Home_ad_count, 1);
    int_if_missing(keys::Reward_ad_count, 1);
    int_if_missing(keys::level_start_count, 1);
    int_if_missing(keys::consent, -1);
    string_if_missing(keys::which_country, "");
    float_if_missing(keys::fake_loading_time_factor, 6.0f);
    // On a fresh install the balance is 10 in a release build, and 999999 or 20 in testing mode.
    int_if_missing(keys::total_coins, default_coins);
    float_if_missing(keys::level_end_total_fps, 60.0f);
    int_if_missing(keys::air_strike_count, 2);
    int_if_missing(keys::medic_pack_count, 3);
    // The choice is fixed at the first write; changing can_show_direct_rate_us later doesn't alter
    // a stored value.
    int_if_missing(keys::yes_no_rate_us, can_show_direct_rate_us ? 1 : -1);
    write_volumes_if_missing();
    int_if_missing(keys::grenade_count, 2);
    int_if_missing(keys::tut, 0);
    int_if_missing(keys::rate_us_pressed, 0);
    float_if_missing(keys::sen_value, 0.5f);
    // Comes last so that the displays are refreshed after the defaults are written.
    refresh_show_values();
}

const engine::OpTable& preloadingscene::operations() const {
    static const engine::OpTable table{
        {"yes_consent", &preloadingscene::yes_consent},
        {"MakeTestingModeEnable", &preloadingscene::MakeTestingModeEnable},
        {"now_start", &preloadingscene::now_start},
        {"start_loading", &preloadingscene::start_loading},
        {"consent_taken", &preloadingscene::consent_taken},
        {"set_player_prefs", &preloadingscene::set_player_prefs},
    };
    return table;
}

}  // namespace game
