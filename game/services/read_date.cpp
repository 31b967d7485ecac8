/*
 * Turns the fetched "Priority" into the shared ad setting that other components read. Waking
 * subscribes and then requests the configuration; its arrival stores the result.
 */
#include "game/services/read_date.hpp"

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/services/local_date.hpp"

namespace game {

int read_date::MyAdSettingValue = 0;

namespace {
const engine::StaticReset reset_read_date{[] { read_date::reset_statics(); }};
}  // namespace

int read_date::setting_for(int priority, int weekday, bool debug_build) {
    // Priority 1 becomes 2 on weekday 6 or 0 and stays 1 on weekday 3, while other values ignore
    // the weekday. The debug rule comes last and overrides even 0.
    int s = priority;
    if (s == 1 && (weekday == 6 || weekday == 0)) s = 2;
    if (debug_build) s = 2;
    return s;
}

void read_date::awake() {
    auto& rc = sdk::RemoteConfig::instance();
    // Subscribing before the fetch means a quick completion is not missed.
    rc.fetch_completed.add(*this, [this](const sdk::ConfigResponse& r) { FetchCompleted(r); });
    rc.fetch_configs(userAttributes, appAttributes);
}

void read_date::on_disable() {
    if (!engine::app().debug_build()) sdk::RemoteConfig::instance().fetch_completed.remove(this);
}

void read_date::FetchCompleted(const sdk::ConfigResponse&) {
    int priority = sdk::RemoteConfig::instance().get_int("Priority", 0);
    engine::log().write("Priority " + std::to_string(priority));
    MyAdSettingValue = setting_for(priority, local_today().weekday, engine::app().debug_build());
}

const engine::OpTable& read_date::operations() const {
    static const engine::OpTable table{
        {"Check_For_Release", &read_date::Check_For_Release},
        {"compare_to_release", &read_date::compare_to_release},
    };
    return table;
}

}  // namespace game
