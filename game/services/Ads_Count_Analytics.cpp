/*
 * Keeps one saved counter per advert kind and sends it as an analytics event under the publisher
 * account's code. The kind's name picks both the preference key and the event suffix; the code
 * comes from Get_Data_From_Server, looked up at start and again on a push while it is still unset.
 * A kind that matches no row does nothing.
 */
#include "game/services/Ads_Count_Analytics.hpp"

#include "engine/runtime.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "sdk/analytics.hpp"

namespace game {

void Ads_Count_Analytics::start() {
    if (auto* ads = engine::find_with_tag(tags::ads_obj)) server_script = ads->get<Get_Data_From_Server>();
    if (!server_script) server_script = game_object().get<Get_Data_From_Server>();
}

void Ads_Count_Analytics::Push_Ad_Data(std::string kind) {
    struct Kind {
        std::string_view name, key, suffix;
    };
    static constexpr Kind kinds[] = {
        {"admob", keys::Admob_ad_count, "_For_Admob"},
        {"unity", keys::Unity_ad_count, "_For_Unity"},
        {"home", keys::Home_ad_count, "_For_Home"},
        {"reward", keys::Reward_ad_count, "_For_Reward"},
    };
    for (const Kind& k : kinds) {
        if (k.name != kind) continue;
        if (!server_script)
            if (auto* ads = engine::find_with_tag(tags::ads_obj)) server_script = ads->get<Get_Data_From_Server>();
        if (!server_script) return;  // no account code to report under
        auto& prefs = engine::prefs();
        // The event carries the count before this push: with 4 stored it sends 4, then stores 5.
        int count = prefs.get_int(k.key);
        sdk::analytics().custom_event_legacy(server_script->account_name_is + std::string(k.suffix), {{"_Ad_count", count}});
        prefs.set_int(k.key, count + 1);
        return;
    }
}

const engine::OpTable& Ads_Count_Analytics::operations() const {
    static const engine::OpTable table{
        {"Push_Ad_Data", &Ads_Count_Analytics::Push_Ad_Data},
    };
    return table;
}

}  // namespace game
