// The three level analytics components.
#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/level_progress.hpp"
#include "game/level/GameManager.hpp"
#include "game/services/Level_Fail_Analytics.hpp"
#include "game/services/level_Start_analytics.hpp"
#include "game/services/level_complete_analytics.hpp"
#include "sdk/analytics.hpp"

namespace game {

namespace {
// Looks the service up by tag on every call. The result is empty when there is no advert object,
// so callers test it before use.
engine::Ref<Get_Data_From_Server> service_on_advert_object() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) return ads->get<Get_Data_From_Server>();
    return {};
}
}  // namespace

// The stored counter is the next level to report, which keeps reports in order and single. With
// the counter at 3, starting level 3 reports it and stores 4; starting level 5 instead, or
// replaying level 2, reports nothing.
void level_Start_analytics::start() {
    if (auto s = service_on_advert_object()) server_script = s;
    int L = GameManager::level_no;
    int c = engine::prefs().get_int(keys::level_start_count);
    // The raised number goes back into the shared GameManager::level_no, so a level 0 counts as
    // level 1 for later readers too.
    if (L <= 0) {
        L = L + 1;
        GameManager::level_no = L;
    }
    if (c != L) return;
    if (!server_script) return;  // no account code: nothing reported, the counter waits
    sdk::analytics().custom_event_legacy(server_script->account_name_is + "_Level_Start", {{"level_number", c}});
    engine::prefs().set_int(keys::level_start_count, engine::prefs().get_int(keys::level_start_count) + 1);
}

// Both map and level of the last win must match the current selection, so a win remembered from
// another level sends nothing.
void level_complete_analytics::start() {
    auto* ads = engine::find_with_tag(tags::ads_obj);
    if (!ads || !ads->get<Get_Data_From_Server>()) return;
    server_script = ads->get<Get_Data_From_Server>();
    // A level is complete for the first time when its win was the map's newest level.
    const auto& win = level_progress::last_win();
    if (win.new_level && win.map == GameManager::MapSelected && win.level == GameManager::level_no)
        push_level_complete_data(GameManager::level_no);
}

// This can also be called by name through the operations table, possibly before start has found
// the service, hence the second lookup.
void level_complete_analytics::push_level_complete_data(int level_no) {
    if (!server_script) {
        server_script = service_on_advert_object();
        if (!server_script) return;
    }
    sdk::analytics().custom_event_legacy(server_script->account_name_is + "_Level_Complete", {{"level_number", level_no}});
}

const engine::OpTable& level_complete_analytics::operations() const {
    static const engine::OpTable table{
        {"push_level_complete_data", &level_complete_analytics::push_level_complete_data},
    };
    return table;
}

// Each start of this component adds one to the stored count of the current level, so 2 becomes 3.
// Levels above 5 are neither reported nor counted.
void Level_Fail_Analytics::start() {
    int L = GameManager::level_no;
    if (L > 5) return;
    if (auto s = service_on_advert_object()) server_script = s;
    if (!server_script) return;  // no account code: nothing reported, the counter waits
    std::string k = keys::level_fail_count(L);
    int f = engine::prefs().get_int(k);
    sdk::analytics().custom_event_legacy(server_script->account_name_is + "_Level_no_" + std::to_string(L), {{"_Fail_count_is", L}});
    engine::prefs().set_int(k, f + 1);
}

}  // namespace game
