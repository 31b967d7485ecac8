/*
 * Sells coin packs and advert removal, and records what was bought in the preference store. Once
 * the service answers through on_initialized, two shared pointers are set; until then buying and
 * restoring only log a failure. A purchase goes from a buy message through BuyProductID to the
 * service and comes back in process_purchase, which writes the coins or the advert flags. Pack
 * sizes come from the panel found by get_values_of_coins, or else from the delivered product.
 */
#include "game/services/Purchaser.hpp"

#include <algorithm>
#include <sstream>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "game/core/Messages.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/core/preloadingscene.hpp"
#include "game/services/can_enable.hpp"

namespace game {

// Static, so every Purchaser shares one store connection and a component created later finds it
// already set. Both must be non-null before IsInitialized() is true.
sdk::StoreController* Purchaser::m_StoreController = nullptr;
sdk::ExtensionProvider* Purchaser::m_StoreExtensionProvider = nullptr;

namespace {
const engine::StaticReset reset_Purchaser{[] { Purchaser::reset_statics(); }};

// The list is a function-local static because readers register from static objects in other source
// files, whose construction order is not fixed. The first registration creates it.
std::vector<CoinTableReader::Read>& readers() {
    static std::vector<CoinTableReader::Read> list;
    return list;
}

// Transactions already credited, newest last, in the preference store beside the coins.
constexpr std::string_view credited_key = "purchases_credited";
// Bounds the stored string; a repeated delivery is recognised among the last 32 transactions.
constexpr std::size_t credited_kept = 32;

// Splits the comma-separated preference and skips empty pieces, so "a,,b" gives a and b. The
// format relies on ids that contain no comma.
std::vector<std::string> credited() {
    std::vector<std::string> out;
    std::stringstream ss(engine::prefs().get_string(credited_key));
    std::string id;
    while (std::getline(ss, id, ','))
        if (!id.empty()) out.push_back(id);
    return out;
}

void remember_credited(const std::string& id) {
    auto ids = credited();
    ids.push_back(id);
    // Drops the oldest ids from the front: with 33 entries, end() - 32 is the second one, so one
    // is erased. The size test keeps that iterator from falling before begin().
    if (ids.size() > credited_kept) ids.erase(ids.begin(), ids.end() - credited_kept);
    std::string joined;
    for (auto& i : ids) joined += (joined.empty() ? "" : ",") + i;
    engine::prefs().set_string(credited_key, joined);
}
}  // namespace

CoinTableReader::CoinTableReader(Read read) { readers().push_back(read); }

// Readers are tried in order of registration and the first non-null table wins. The pointer leads
// into the panel itself, so it must not be kept beyond the panel's life.
const std::vector<int>* coin_table_of(const engine::Component& panel) {
    for (auto read : readers())
        if (auto* t = read(panel)) return t;
    return nullptr;
}

// With both pointers null, the next start() sets up the store again.
void Purchaser::reset_statics() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void Purchaser::start() {
    if (!m_StoreController) InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
    if (IsInitialized()) return;
    // process_purchase compares deliveries with these same constants, so a product added here also
    // needs a branch there; otherwise it ends as unrecognised.
    sdk::ConfigurationBuilder builder;
    builder.add_product(FIRST_COIN_PACK, sdk::ProductType::consumable)
        .add_product(SECOND_COIN_PACK, sdk::ProductType::consumable)
        .add_product(THIRD_COIN_PACK, sdk::ProductType::consumable)
        .add_product(FOURTH_COIN_PACK, sdk::ProductType::consumable)
        .add_product(NO_ADS, sdk::ProductType::non_consumable);
    sdk::Purchasing::instance().initialize(*this, builder);
}

void Purchaser::get_values_of_coins() {
    auto* nec = engine::find_with_tag(tags::nec);
    if (!nec) return;
    // Keeps a reference to the first component that a registered reader recognises, so later
    // changes to its table are seen. If none matches, the previous panel stays in use.
    for (auto& c : nec->components())
        if (coin_table_of(*c)) {
            coins_count = c.get();
            return;
        }
}

void Purchaser::get_callback_gameobject(engine::Ref<engine::GameObject> object) {
    // An empty reference is ignored and the earlier target stays.
    if (object) gameobject_to_call_back = object;
}

int Purchaser::coins_of_pack(int k, int fallback) const {
    if (auto* panel = coins_count.get())
        if (auto* table = coin_table_of(*panel); table && k >= 1 && static_cast<std::size_t>(k) <= table->size())
            return (*table)[static_cast<std::size_t>(k - 1)];
    return fallback;
}

void Purchaser::BuyProductID(const std::string& productId) {
    auto& log = engine::log();
    if (!IsInitialized()) {
        log.write("BuyProductID FAIL. Not initialized.");
        return;
    }
    const sdk::Product* product = m_StoreController->with_id(productId);
    if (!product || !product->available_to_purchase) {
        log.write("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    log.write("Purchasing product asychronously: '" + product->definition.id + "'");
    // This only starts the purchase; nothing is credited until the service calls process_purchase.
    m_StoreController->initiate_purchase(*product);
}

void Purchaser::RestorePurchases() {
    auto& log = engine::log();
    if (!IsInitialized()) {
        log.write("RestorePurchases FAIL. Not initialized.");
        return;
    }
    auto platform = engine::app().platform();
    if (platform != engine::Platform::iphone && platform != engine::Platform::osx_player) {
        log.write(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") + engine::app().platform_name());
        return;
    }
    log.write("RestorePurchases started ...");
    // Restoring goes through the Apple extension, hence the platform test above. The callback
    // captures nothing, so it does not depend on this component still existing when the answer
    // comes.
    m_StoreExtensionProvider->apple().restore_transactions([](bool result) {
        engine::log().write(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                            ". If no further messages, no purchases available to restore.");
    });
}

void Purchaser::on_initialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) {
    engine::log().write("OnInitialized: PASS");
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void Purchaser::on_initialize_failed(sdk::InitializationFailureReason reason) {
    engine::log().write(std::string("OnInitializeFailed InitializationFailureReason:") + sdk::to_string(reason));
}

// Each path answers Complete, including an unknown product, so whatever the buyer is owed has to
// be written before the return.
sdk::PurchaseProcessingResult Purchaser::process_purchase(const sdk::Product& product) {
    const std::string& id = product.definition.id;
    const std::string* packs[] = {&FIRST_COIN_PACK, &SECOND_COIN_PACK, &THIRD_COIN_PACK, &FOURTH_COIN_PACK};
    for (int k = 1; k <= 4; ++k) {
        if (id != *packs[k - 1]) continue;
        auto ids = credited();
        // An empty transaction id cannot identify a delivery, so it is neither looked up here nor
        // remembered below.
        if (!product.transaction_id.empty() &&
            std::find(ids.begin(), ids.end(), product.transaction_id) != ids.end()) {
            engine::log().write("ProcessPurchase: '" + id + "' already credited");
            return sdk::PurchaseProcessingResult::Complete;
        }
        auto& prefs = engine::prefs();
        // With 500 coins stored and a panel table of 100, 250, 600, pack 2 reads 250 and stores
        // 750. With no panel, product.coins is added instead.
        prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + coins_of_pack(k, product.coins));
        if (!product.transaction_id.empty()) remember_credited(product.transaction_id);
        // Runs after the coins are stored, so the refreshed displays show the new total.
        show_gui_values();
        return sdk::PurchaseProcessingResult::Complete;
    }
    if (id == NO_ADS) {
        // Writing 1 again changes nothing, so a repeated delivery of this product needs no
        // transaction record.
        engine::prefs().set_int(keys::ads_removed, 1);
        disable_our_ads();
        return sdk::PurchaseProcessingResult::Complete;
    }
    engine::log().write("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    return sdk::PurchaseProcessingResult::Complete;
}

void Purchaser::on_purchase_failed(const sdk::Product& product, sdk::PurchaseFailureReason reason) {
    engine::log().write("OnPurchaseFailed: FAIL. Product: '" + product.definition.store_specific_id +
                        "', PurchaseFailureReason: " + sdk::to_string(reason));
}

void Purchaser::show_gui_values() {
    refresh_show_values();
    // The target may have been destroyed since it was handed over; get() is then null and the
    // message is skipped.
    if (auto* target = gameobject_to_call_back.get()) engine::send_message(*target, msg::ok_pressed);
}

void Purchaser::disable_our_ads() {
    engine::prefs().set_int(keys::RemoveAds, 1);
    // Turns off objects already in play, which would not notice the changed preference by
    // themselves.
    for (auto* c : engine::runtime().find_all_of_type<can_enable>()) c->disable_obj();
}

const engine::OpTable& Purchaser::operations() const {
    // BuyProductID is not listed, so messages can buy only the fixed products. Entries such as
    // buy_cash_pack_5 have empty bodies and do nothing.
    static const engine::OpTable table{
        {"get_values_of_coins", &Purchaser::get_values_of_coins},
        {"get_callback_gameobject", &Purchaser::get_callback_gameobject},
        {"buy_cash_pack_1", &Purchaser::buy_cash_pack_1},
        {"buy_cash_pack_2", &Purchaser::buy_cash_pack_2},
        {"buy_cash_pack_3", &Purchaser::buy_cash_pack_3},
        {"buy_cash_pack_4", &Purchaser::buy_cash_pack_4},
        {"buy_cash_pack_5", &Purchaser::buy_cash_pack_5},
        {"buy_remove_ads", &Purchaser::buy_remove_ads},
        {"buy_unlock_levels", &Purchaser::buy_unlock_levels},
        {"buy_unlock_cars", &Purchaser::buy_unlock_cars},
        {"buy_special_pack", &Purchaser::buy_special_pack},
        {"RestorePurchases", &Purchaser::RestorePurchases},
        {"InitializePurchasing", &Purchaser::InitializePurchasing},
    };
    return table;
}

}  // namespace game
