/*
 * Assembles the advert object and picks the publisher account its services work under.
 * make_advert_object creates an object and hands it to add_advert_services, which can also fill
 * one that already exists. The account name from the settings is looked up while the services are
 * added.
 */
#include "game/services/AdvertObject.hpp"

#include "engine/runtime.hpp"
#include "game/core/ObjectNames.hpp"
#include "game/core/Tags.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Ads_Count_Analytics.hpp"
#include "game/services/Get_Data_From_Server.hpp"
#include "game/services/IronSourceAdapter.hpp"
#include "game/services/Purchaser.hpp"
#include "game/services/UnityAdsAdapter.hpp"
#include "game/services/read_date.hpp"
#include "sdk/settings.hpp"

namespace game {

namespace {
// The account named by the setting, by its row in accounts.json; the first account otherwise.
account configured_account() {
    std::string name = sdk::settings().text("publisher.account");
    if (name.empty()) return account::trenvask;
    const auto& table = Get_Data_From_Server::account_table();
    // The row index is cast to the enum, so the rows of accounts.json must keep the order of
    // account.
    for (std::size_t i = 0; i < table.size() && i < std::size_t(account_count); ++i)
        if (table[i].account == name) return static_cast<account>(i);
    engine::log().warning("publisher.account \"" + name + "\" is not in accounts.json; the first account is used");
    return account::trenvask;
}
}  // namespace

engine::GameObject& make_advert_object() {
    auto& o = engine::create_object(std::string(names::ads_obj));
    add_advert_services(o);
    return o;
}

void add_advert_services(engine::GameObject& o) {
    o.set_tag(std::string(tags::ads_obj));
    o.add<AdManager>().IsAdmobAvailable = false;
    o.add<UnityAdsAdapter>();
    o.add<IronSourceAdapter>();
    o.add<Ads_Count_Analytics>();
    o.add<Purchaser>();
    // Get_Data_From_Server::awake turns account_is into the code and site root, so a value set
    // after awake does not change them.
    o.add<Get_Data_From_Server>().account_is = configured_account();
    o.add<read_date>();
}

}  // namespace game
