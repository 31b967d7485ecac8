#pragma once
// The in-app purchasing service as this build provides it. The store catalogue is
// content/store_catalogue.json (identifier, type, title, price, and the coins of a coin pack);
// a configured product the catalogue does not hold is not available to purchase.
//
// A purchase shows a confirmation (title and price, "Buy" and "Cancel") drawn over the game;
// headless runs answer it with confirm() or cancel() (the scenario commands "purchase confirm"
// and "purchase cancel"). A confirmed purchase is written to purchases.json in the data folder
// before it is delivered (process_purchase); it stays there until the listener answers
// complete, and the record is finished only once the preference store has committed after that
// answer (so the game's credit is on the disk first). A purchase delivered but never finished (a crash, a quit, an answer of
// pending) is delivered again when the service is next initialised. A bought non-consumable is
// remembered; buying it again delivers it again without a charge.
//
// Settings: purchasing.available (true), purchasing.init_delay_seconds (0.2).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/listener.hpp"

namespace sdk {

enum class ProductType { consumable, non_consumable, subscription };

struct ProductDefinition {
    std::string id;
    std::string store_specific_id;
    ProductType type = ProductType::consumable;
};

struct Product {
    ProductDefinition definition;
    std::string title;
    std::string price;
    int coins = 0;  // the catalogue's coins for a coin pack, 0 otherwise
    bool available_to_purchase = false;
    std::string transaction_id;  // set on a delivered purchase
};

class ConfigurationBuilder {
public:
    ConfigurationBuilder& add_product(std::string id, ProductType type) {
        products.push_back({id, id, type});
        return *this;
    }
    std::vector<ProductDefinition> products;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
    UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };
const char* to_string(InitializationFailureReason r);
const char* to_string(PurchaseFailureReason r);

class StoreController;
class ExtensionProvider;

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void on_initialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void on_initialize_failed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult process_purchase(const Product& product) = 0;
    virtual void on_purchase_failed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreController {
public:
    const Product* with_id(std::string_view id) const;
    const std::vector<Product>& all() const { return products_; }
    void initiate_purchase(const Product& product);
    void initiate_purchase(std::string_view id);
    // Finishes a purchase the listener answered pending.
    void confirm_pending_purchase(const Product& product);

private:
    friend class Purchasing;
    std::vector<Product> products_;
};

class AppleExtensions {
public:
    // Hands owned non-consumables over again through process_purchase, then calls back.
    void restore_transactions(std::function<void(bool)> done);
};

class ExtensionProvider {
public:
    AppleExtensions& apple() { return apple_; }

private:
    AppleExtensions apple_;
};

class Purchasing {
public:
    static Purchasing& instance();

    // Answers with on_initialized or on_initialize_failed in a later poll. The listener must be
    // a component.
    void initialize(StoreListener& listener, const ConfigurationBuilder& builder);
    bool initialized() const { return initialized_; }

    // The product whose confirmation is on screen, if any.
    const Product* awaiting_confirmation() const;
    bool confirm();  // false when nothing awaits confirmation
    bool cancel();

    // Purchases delivered and not yet finished (as stored in purchases.json).
    std::vector<std::string> unfinished_products() const;
    std::vector<std::string> owned() const { return owned_; }
    std::filesystem::path file() const;

    // The catalogue (content/store_catalogue.json); empty with a log line when unreadable.
    static std::vector<Product> read_catalogue(const std::filesystem::path& file, std::string* problem = nullptr);

    void poll();
    void reset();

private:
    friend class StoreController;
    friend class AppleExtensions;
    struct Transaction {
        std::string id;
        std::string product;
    };
    void begin_purchase(const Product& product);
    void deliver(const Transaction& t);
    void load_file();
    bool save_file();
    Product* product(std::string_view id);

    ListenerRef<StoreListener> listener_;
    ConfigurationBuilder builder_;
    bool initializing_ = false, initialized_ = false;
    double init_due_ = 0;
    StoreController controller_;
    ExtensionProvider extensions_;
    std::optional<std::string> awaiting_;
    std::vector<Transaction> pending_;     // delivered, not finished
    struct Finish {
        std::string transaction;
        std::uint64_t commits_at_answer;  // the preference store's commit count then
    };
    std::vector<Finish> to_finish_;        // answered complete, finished once the game's writes are committed
    std::vector<std::string> redeliver_;   // non-consumables bought again
    std::vector<std::string> owned_;
    std::uint64_t counter_ = 0;
    bool file_loaded_ = false;
};

}  // namespace sdk
