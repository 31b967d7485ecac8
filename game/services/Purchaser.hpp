#pragma once
// The purchase controller on the advert object: four consumable coin packs and the
// non-consumable advert removal, sold through the purchasing service (sdk::Purchasing).
// Screens send it named messages: "get_values_of_coins", "get_callback_gameobject" (object),
// "buy_cash_pack_1" ... "buy_cash_pack_5", "buy_remove_ads".
//
// A coin pack is credited exactly once per purchase: its transaction is remembered in the
// preference store in the same frame as the coins (so one commit holds both), and a delivery the
// service hands over again after a crash or a restart is answered complete without a second
// credit. A pack delivered before any coin-pack panel handed over its table is credited from
// the catalogue's coins (content/store_catalogue.json).

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "sdk/purchasing.hpp"

namespace game {

class Purchaser : public engine::Component, public sdk::StoreListener {
public:
    // The coin-pack panel's table (entry i: coins of pack i + 1), read through the panel while
    // it lives; none until "get_values_of_coins".
    engine::Ref<engine::Component> coins_count;
    engine::Ref<engine::GameObject> gameobject_to_call_back;

    static sdk::StoreController* m_StoreController;
    static sdk::ExtensionProvider* m_StoreExtensionProvider;
    static inline const std::string FIRST_COIN_PACK = "com.trenvask_com_bunch_of_coins1";
    static inline const std::string SECOND_COIN_PACK = "com.trenvask_bunch_of_coins2";
    static inline const std::string THIRD_COIN_PACK = "com.trenvask_bunch_of_coins3";
    static inline const std::string FOURTH_COIN_PACK = "com.trenvask_bunch_of_coins4";
    static inline const std::string NO_ADS = "com.trenvask_remove_ads";

    void start() override;

    // --- named messages ---
    void get_values_of_coins();
    void get_callback_gameobject(engine::Ref<engine::GameObject> object);
    void buy_cash_pack_1() { BuyProductID(FIRST_COIN_PACK); }
    void buy_cash_pack_2() { BuyProductID(SECOND_COIN_PACK); }
    void buy_cash_pack_3() { BuyProductID(THIRD_COIN_PACK); }
    void buy_cash_pack_4() { BuyProductID(FOURTH_COIN_PACK); }
    void buy_cash_pack_5() {}
    void buy_remove_ads() { BuyProductID(NO_ADS); }
    void buy_unlock_levels() {}
    void buy_unlock_cars() {}
    void buy_special_pack() {}
    void RestorePurchases();

    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    void BuyProductID(const std::string& productId);
    void show_gui_values();
    void disable_our_ads();

    // The coins of pack k (1 to 4): the panel's table when it holds entry k - 1, else `fallback`.
    int coins_of_pack(int k, int fallback) const;

    // --- purchasing service ---
    void on_initialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) override;
    void on_initialize_failed(sdk::InitializationFailureReason reason) override;
    sdk::PurchaseProcessingResult process_purchase(const sdk::Product& product) override;
    void on_purchase_failed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override;

    static void reset_statics();
    const engine::OpTable& operations() const override;
};

// How the purchase controller reads a coin-pack panel's table: the panel's class registers a
// reader once (one line beside its operations), so the table is read where it lives, never copied.
//   static const game::CoinTableReader reader{[](const engine::Component& c) -> const std::vector<int>* {
//       auto* p = dynamic_cast<const nec_selection*>(&c); return p ? &p->coins_count : nullptr; }};
class CoinTableReader {
public:
    using Read = const std::vector<int>* (*)(const engine::Component&);
    explicit CoinTableReader(Read read);
};
// The table of a panel component through the registered readers; nullptr when none reads it.
const std::vector<int>* coin_table_of(const engine::Component& panel);

}  // namespace game
