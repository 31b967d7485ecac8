// Purchasing: what the catalogue offers, the confirmation, the record in the data folder that
// makes each purchase arrive exactly once across a crash, non-consumables owned and restored,
// and a damaged or unwritable record.

#include <nlohmann/json.hpp>

#include <cerrno>
#include <functional>

#include "engine/data_folder.hpp"
#include "engine/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/navigator.hpp"
#include "sdk/purchasing.hpp"
#include "sdk/settings.hpp"
#include "sdk_fixture.hpp"

namespace {

using sdk::InitializationFailureReason;
using sdk::Product;
using sdk::ProductType;
using sdk::PurchaseFailureReason;
using sdk::PurchaseProcessingResult;

// The fixture writes this list into the content folder. The ids and types here must match what
// open() asks for by default, since a type that differs leaves the product unavailable. "no_ads"
// has no "coins" entry, so that field may be absent, though a value that is not a number refuses
// the list.
constexpr const char* catalogue = R"({"products": [
  {"id": "coins", "type": "consumable", "title": "Bag of coins", "price": "$0.99", "coins": 500},
  {"id": "no_ads", "type": "non_consumable", "title": "No adverts", "price": "$2.99"}
]})";

// The game's side: records every callback, answers deliveries as told.
struct Shop : engine::Component, sdk::StoreListener {
    // One log for all callbacks, in the order they arrive. Tests compare it whole, so a callback
    // that is extra, missing or out of order fails them.
    std::vector<std::string> calls;
    // What process_purchase() returns. Complete lets the store finish the purchase by itself;
    // Pending keeps it in the record until confirm_pending_purchase() or a later delivery answered
    // with Complete.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    std::function<void(const Product&)> on_delivery;
    // Null until on_initialized() runs, so a test whose store refuses to start cannot buy through
    // it.
    sdk::StoreController* controller = nullptr;
    sdk::ExtensionProvider* extensions = nullptr;

    void on_initialized(sdk::StoreController& c, sdk::ExtensionProvider& e) override {
        controller = &c;
        extensions = &e;
        calls.push_back("initialized");
    }
    void on_initialize_failed(InitializationFailureReason r) override {
        calls.push_back(std::string("not initialized: ") + sdk::to_string(r));
    }
    PurchaseProcessingResult process_purchase(const Product& p) override {
        calls.push_back("delivered " + p.definition.id);
        // The hook runs inside the delivery, before the answer goes back, so it sees the disk as
        // it is at that moment. The check is needed because calling an empty std::function throws.
        if (on_delivery) on_delivery(p);
        return answer;
    }
    void on_purchase_failed(const Product& p, PurchaseFailureReason r) override {
        calls.push_back("failed " + p.definition.id + ": " + sdk::to_string(r));
    }
};

// Each open() stands for one run of the game. The folders outlive it, so a second open() in the
// same test is a restart that finds the purchases of the first.
struct PurchasingTest : sdk_test::FolderFixture {
    Shop* shop = nullptr;
    // The base constructor has already made the folders fresh, and no runtime exists yet, so the
    // catalogue is in place before any store looks for it.
    PurchasingTest() { put(content / "store_catalogue.json", catalogue); }
    sdk::Purchasing& store() { return sdk::Purchasing::instance(); }
    // Starts a process whose shop asks for `products` and lets the store answer.
    Shop& open(std::vector<std::pair<std::string, ProductType>> products = {{"coins", ProductType::consumable},
                                                                              {"no_ads", ProductType::non_consumable}}) {
        // Ends the previous runtime before building the next. References to the earlier shop are
        // not to be used after this, which is why tests take the one open() returns.
        start();
        // Must come before initialize(): with no delay the two frames below are enough for the
        // store to answer.
        sdk::settings().set("purchasing.init_delay_seconds", "0");
        shop = &engine::create_object("shop").add<Shop>();
        sdk::ConfigurationBuilder builder;
        for (auto& [id, type] : products) builder.add_product(id, type);
        store().initialize(*shop, builder);
        frames(2);
        return *shop;
    }
    // Only for use once a purchase has been recorded: a missing file reads as empty text, and
    // parsing that throws.
    nlohmann::json record() { return nlohmann::json::parse(read(data / "purchases.json")); }
    // Gives empty text when nothing was called, so a comparison fails plainly instead of reading
    // back() of an empty vector.
    std::string last_call() { return shop->calls.empty() ? "" : shop->calls.back(); }
};

TEST_F(PurchasingTest, OnlyWhatTheCatalogueSellsUnderTheSameTypeIsOffered) {
    // Three cases in one request: "coins" matches the catalogue, "no_ads" is asked for under the
    // wrong type, and "ghost" is not sold. The mismatches do not stop initialization; they only
    // make their own product unavailable.
    Shop& s = open({{"coins", ProductType::consumable}, {"no_ads", ProductType::consumable}, {"ghost", ProductType::consumable}});
    ASSERT_EQ(s.calls, std::vector<std::string>{"initialized"});
    const Product* coins = s.controller->with_id("coins");
    ASSERT_TRUE(coins);
    EXPECT_TRUE(coins->available_to_purchase);
    EXPECT_EQ(coins->title, "Bag of coins");
    EXPECT_EQ(coins->price, "$0.99");
    EXPECT_EQ(coins->coins, 500);
    EXPECT_FALSE(s.controller->with_id("no_ads")->available_to_purchase);  // sold as a non-consumable
    EXPECT_FALSE(s.controller->with_id("ghost")->available_to_purchase);
    s.controller->initiate_purchase("ghost");
    EXPECT_EQ(last_call(), "failed ghost: ProductUnavailable");
    // Even an id the builder never received is answered through on_purchase_failed(), with a
    // product that carries that id.
    s.controller->initiate_purchase("never_configured");
    EXPECT_EQ(last_call(), "failed never_configured: ProductUnavailable");
    EXPECT_EQ(store().awaiting_confirmation(), nullptr);
}

TEST_F(PurchasingTest, WithoutTheServiceOrACatalogueNothingIsSold) {
    struct Case {
        const char* name;
        const char* catalogue;  // nullptr: no file
        bool available;
        const char* answer;
    } cases[] = {
        {"service off", catalogue, false, "not initialized: PurchasingUnavailable"},
        {"no catalogue", nullptr, true, "not initialized: NoProductsAvailable"},
        {"damaged catalogue", "{\"products\": [", true, "not initialized: NoProductsAvailable"},
        {"no product list", "{\"items\": []}", true, "not initialized: NoProductsAvailable"},
        // One bad entry refuses the whole list: half a price list is worse than none.
        {"an entry without id", R"({"products": [{"id": "coins"}, {"title": "no id"}]})", true,
         "not initialized: NoProductsAvailable"},
        {"coins that are not a number", R"({"products": [{"id": "coins", "coins": "many"}]})", true,
         "not initialized: NoProductsAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture or the case before has left a file here, and the "no catalogue" case needs
        // it gone.
        std::filesystem::remove(content / "store_catalogue.json");
        if (c.catalogue) put(content / "store_catalogue.json", c.catalogue);
        start();
        sdk::settings().set("purchasing.init_delay_seconds", "0");
        sdk::settings().set("purchasing.available", c.available ? "true" : "false");
        shop = &engine::create_object("shop").add<Shop>();
        sdk::ConfigurationBuilder builder;
        builder.add_product("coins", ProductType::consumable);
        store().initialize(*shop, builder);
        // Built by hand because on_initialized() never runs in these cases and shop->controller
        // stays null. Its failures still reach the shop given to initialize().
        sdk::StoreController idle;  // a purchase before the store answered
        idle.initiate_purchase("coins");
        frames(2);
        idle.initiate_purchase("coins");  // and after it refused
        // The order shows that initialize() does not answer from within the call: the first
        // refusal is logged before the store's own answer, which comes during the frames.
        EXPECT_EQ(shop->calls, (std::vector<std::string>{"failed coins: PurchasingUnavailable", c.answer,
                                                         "failed coins: PurchasingUnavailable"}));
        EXPECT_FALSE(store().initialized());
    }
}

TEST_F(PurchasingTest, APurchaseIsRecordedBeforeDeliveryAndFinishedOnlyOnceTheCreditIsCommitted) {
    Shop& s = open();
    // This only opens the confirmation. Nothing is charged or delivered until confirm() or
    // cancel() answers it.
    s.controller->initiate_purchase("coins");
    ASSERT_NE(store().awaiting_confirmation(), nullptr);
    EXPECT_EQ(store().awaiting_confirmation()->title, "Bag of coins");
    s.controller->initiate_purchase("no_ads");  // one confirmation at a time
    EXPECT_EQ(last_call(), "failed no_ads: ExistingPurchasePending");
    ASSERT_TRUE(store().cancel());
    EXPECT_EQ(last_call(), "failed coins: UserCancelled");
    EXPECT_FALSE(std::filesystem::exists(data / "purchases.json"));  // nothing charged, nothing recorded

    std::string recorded_at_delivery;
    // The file is read inside the callback because a look after confirm() could not tell whether
    // the record was written before the delivery or after it.
    s.on_delivery = [&](const Product& p) {
        recorded_at_delivery = read(data / "purchases.json");
        EXPECT_FALSE(p.transaction_id.empty());
        rt->prefs().set_int("coins", 500);  // the game's credit, committed at the end of the frame
    };
    s.controller->initiate_purchase("coins");
    ASSERT_TRUE(store().confirm());
    EXPECT_FALSE(store().confirm());  // nothing awaits any more
    ASSERT_NE(recorded_at_delivery.find("\"coins\""), std::string::npos) << "delivered before it was on the disk";
    // The shop answered Complete, yet the purchase is still unfinished: the answer alone does not
    // clear the record while the credit is only in memory.
    EXPECT_EQ(store().unfinished_products(), std::vector<std::string>{"coins"});
    store().poll();  // the credit is not on the disk yet: the record stays
    EXPECT_EQ(record()["pending"].size(), 1u);
    frames(2);  // the frame's end commits the credit; the next poll finishes the purchase
    EXPECT_TRUE(store().unfinished_products().empty());
    EXPECT_TRUE(record()["pending"].empty());
    s.controller->initiate_purchase("coins");  // a consumable may be bought again
    EXPECT_NE(store().awaiting_confirmation(), nullptr);
}

// The confirmation on the keys or a controller: its focus starts on "Cancel", so the press that
// opened it, repeated, never buys; a deliberate move to "Buy" does.
TEST_F(PurchasingTest, TheKeysFirstChoiceOnAConfirmationIsNotToBuy) {
    using engine::Key;
    using engine::PadButton;
    Shop& s = open();
    auto& in = rt->input();
    // Each lambda has a type of its own. Held as std::function, both pairs in the loop's braced
    // list have the same type, which the list requires.
    const std::function<void(bool)> enter = [&](bool down) { in.set_key(Key::enter, down); };
    const std::function<void(bool)> pad_a = [&](bool down) { in.set_pad_button(PadButton::a, down); };
    // Both passes share one runtime and one store. The coins bought at the end of the Enter pass
    // must be finished by the time the next pass asks for them, or that request fails with
    // ExistingPurchasePending.
    for (const auto& [device, press] : {std::pair{"Enter", enter}, std::pair{"A", pad_a}}) {
        SCOPED_TRACE(device);
        if (std::string(device) == "A") in.set_pad_connected(true, "pad");
        // Held for one frame and then let go, so that the next tap counts as a new press and not
        // as the same one still held.
        auto tap = [&](const std::function<void(bool)>& hold) {
            hold(true);
            frames(1);
            hold(false);
            frames(2);
        };
        s.controller->initiate_purchase("coins");
        frames(2);
        ASSERT_NE(store().awaiting_confirmation(), nullptr);
        tap(press);  // shows the focus
        EXPECT_EQ(rt->ui_events().navigator().focused_gui_button(), "Cancel");
        tap(press);
        EXPECT_EQ(store().awaiting_confirmation(), nullptr) << "answered";
        EXPECT_EQ(last_call(), "failed coins: UserCancelled");

        s.controller->initiate_purchase("coins");
        frames(2);
        tap([&](bool down) { in.set_key(Key::left, down); });  // shows the focus on "Cancel"
        // The focus is already showing, so this second press moves it one step, from "Cancel" to
        // "Buy".
        tap([&](bool down) { in.set_key(Key::left, down); });
        EXPECT_EQ(rt->ui_events().navigator().focused_gui_button(), "Buy");
        tap(press);
        EXPECT_EQ(last_call(), "delivered coins") << "bought on purpose";
    }
}

TEST_F(PurchasingTest, ADeliveryNotFinishedIsHandedOverAgainOnTheNextStart) {
    {
        Shop& s = open();
        s.answer = PurchaseProcessingResult::Pending;  // the game could not credit it yet
        s.controller->initiate_purchase("coins");
        store().confirm();
        // Two frames are enough to finish a purchase answered with Complete, so one still listed
        // after them is held back by the Pending answer.
        frames(2);
        EXPECT_EQ(store().unfinished_products(), std::vector<std::string>{"coins"});
        s.controller->initiate_purchase("coins");
        EXPECT_EQ(last_call(), "failed coins: ExistingPurchasePending");
    }
    // Taken before the restart, because the delivery in the next open() finishes the purchase and
    // empties the list.
    const std::string transaction = record()["pending"][0]["transaction"];
    Shop& s = open();  // a new process
    // The new shop answers Complete by default, so this second delivery can finish. It comes after
    // "initialized", when the game already has its controller.
    ASSERT_EQ(s.calls, (std::vector<std::string>{"initialized", "delivered coins"}));
    frames(2);
    EXPECT_TRUE(store().unfinished_products().empty());
    EXPECT_TRUE(record()["pending"].empty());

    // Pending, then confirmed by the game: finished as well, under the same transaction.
    s.answer = PurchaseProcessingResult::Pending;
    std::string delivered_as;
    s.on_delivery = [&](const Product& p) { delivered_as = p.transaction_id; };
    s.controller->initiate_purchase("coins");
    store().confirm();
    // confirm() delivers before it returns, so the id is set by now. A new purchase gets a new
    // transaction, even for the same product.
    EXPECT_NE(delivered_as, transaction);
    // A copy, so that the id handed over at delivery can be put on it without touching the store's
    // own product.
    Product answer = *s.controller->with_id("coins");
    answer.transaction_id = delivered_as;
    s.controller->confirm_pending_purchase(answer);
    frames(2);
    EXPECT_TRUE(store().unfinished_products().empty());
}

TEST_F(PurchasingTest, ANonConsumableIsOwnedAndDeliveredAgainWithoutACharge) {
    {
        Shop& s = open();
        s.controller->initiate_purchase("no_ads");
        store().confirm();
        frames(2);
        EXPECT_EQ(store().owned(), std::vector<std::string>{"no_ads"});
    }
    Shop& s = open();
    EXPECT_EQ(store().owned(), std::vector<std::string>{"no_ads"});
    // Drops "initialized", so the lists below hold only what the two requests deliver.
    s.calls.clear();
    s.controller->initiate_purchase("no_ads");
    EXPECT_EQ(store().awaiting_confirmation(), nullptr);  // no confirmation, no charge
    frames(1);
    EXPECT_EQ(s.calls, std::vector<std::string>{"delivered no_ads"});
    bool restored = false;
    s.extensions->apple().restore_transactions([&](bool ok) { restored = ok; });
    frames(1);
    EXPECT_TRUE(restored);
    // One delivery from the purchase and one from the restore, as the log was not cleared between
    // them.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"delivered no_ads", "delivered no_ads"}));
    EXPECT_EQ(record()["pending"].size(), 0u);
}

TEST_F(PurchasingTest, ADamagedRecordIsSetAsideAndAnUnwritableOneRefusesThePurchase) {
    // Cut off in the middle of a key, as a write that was interrupted would leave it. It has to be
    // there before open(), when the store reads the record.
    put(data / "purchases.json", "{\"pending\": [{\"transac");
    Shop& s = open();
    ASSERT_EQ(s.calls, std::vector<std::string>{"initialized"});
    std::vector<std::filesystem::path> aside;
    // The name goes on after "damaged", so the files are matched by prefix: rfind() with position
    // 0 can only match at the very start.
    for (auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().rfind("purchases.json.damaged", 0) == 0) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(aside[0]), "{\"pending\": [{\"transac");  // kept for a person to look at
    EXPECT_TRUE(rt->log().contains("set aside as " + aside[0].filename().string()));
    EXPECT_TRUE(store().unfinished_products().empty());

    // The record cannot be written (a full disk): the purchase fails and nothing is delivered.
    engine::disk_faults::Scope full(ENOSPC);
    s.calls.clear();
    s.controller->initiate_purchase("coins");
    // True means that a waiting confirmation was answered, not that the purchase went through; the
    // failure arrives through the listener.
    ASSERT_TRUE(store().confirm());
    // With no "delivered" entry, the log shows that the failed write stopped the purchase before
    // the game could credit anything.
    EXPECT_EQ(s.calls, std::vector<std::string>{"failed coins: Unknown"});
    EXPECT_TRUE(store().unfinished_products().empty());
    EXPECT_TRUE(rt->log().contains("purchasing: cannot write"));
}

}  // namespace
