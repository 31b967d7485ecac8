/*
 * Runs a simulated store whose state lives in memory and in purchases.json. initialize() sets a
 * due time, and poll() then matches the builder's products with the catalogue, loads the saved
 * purchases and calls the listener. A purchase goes from begin_purchase() to awaiting_, and
 * confirm() records it as pending on disk before deliver() offers it to the listener. A completed
 * one waits in to_finish_ until poll() finds the preferences written, and then leaves pending_.
 * Pending purchases are delivered again after a restart, so a listener can meet the same
 * transaction twice.
 */
#include "sdk/purchasing.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/data_folder.hpp"
#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "engine/statics.hpp"
#include "sdk/service_log.hpp"
#include "sdk/services.hpp"
#include "sdk/settings.hpp"

namespace sdk {

namespace {
using json = nlohmann::json;
const engine::StaticReset reset_purchasing{[] { Purchasing::instance().reset(); }};
constexpr std::uintmax_t max_store_bytes = 1 << 20;


std::optional<json> read_json(const std::filesystem::path& file, std::string& problem) {
    namespace jc = engine::json_check;
    try {
        return jc::read_file(file, jc::Where{file.string()}, max_store_bytes);
    } catch (const jc::Refused& refused) {
        problem = refused.what();
        return std::nullopt;
    }
}
}  // namespace

const char* to_string(InitializationFailureReason r) {
    switch (r) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

const char* to_string(PurchaseFailureReason r) {
    switch (r) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// --- controller ---

const Product* StoreController::with_id(std::string_view id) const {
    for (auto& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void StoreController::initiate_purchase(const Product& product) { Purchasing::instance().begin_purchase(product); }

void StoreController::initiate_purchase(std::string_view id) {
    if (auto* p = with_id(id)) {
        initiate_purchase(*p);
        return;
    }
    // An unknown id still goes through begin_purchase(), so the listener gets a failure that names
    // it: PurchasingUnavailable before initialisation, ProductUnavailable after.
    Product unknown;
    unknown.definition = {std::string(id), std::string(id), ProductType::consumable};
    Purchasing::instance().begin_purchase(unknown);
}

// Queues matching pending purchases for poll() to finish; nothing is erased here. Without a
// transaction id every pending purchase of the product matches, with one only that transaction. A
// copy handed over for an owned product has an id beginning with "owned-", which confirm() never
// creates, so confirming it finishes nothing.
void StoreController::confirm_pending_purchase(const Product& product) {
    auto& s = Purchasing::instance();
    for (auto& t : s.pending_)
        if (t.product == product.definition.id &&
            (product.transaction_id.empty() || product.transaction_id == t.id))
            s.to_finish_.push_back({t.id, engine::prefs().commit_count()});
}

// Only queues the owned ids; poll() hands them over later, after `done` has run. `done` gets true
// when the store is initialised, even if nothing is owned.
void AppleExtensions::restore_transactions(std::function<void(bool)> done) {
    auto& s = Purchasing::instance();
    for (auto& id : s.owned_) s.redeliver_.push_back(id);
    if (done) done(s.initialized_);
}

// --- service ---

Purchasing& Purchasing::instance() {
    static Purchasing p;
    return p;
}

void Purchasing::reset() { *this = Purchasing(); }

std::filesystem::path Purchasing::file() const {
    if (!engine::Runtime::exists()) return {};
    const auto& dir = engine::runtime().config().data_dir;
    return dir.empty() ? std::filesystem::path{} : dir / "purchases.json";
}

std::vector<Product> Purchasing::read_catalogue(const std::filesystem::path& file, std::string* problem) {
    namespace jc = engine::json_check;
    // A bad entry refuses the whole catalogue: half a price list is worse than none.
    const jc::Where top{"content/" + file.filename().string()};
    std::vector<Product> out;
    try {
        const json doc = jc::read_file(file, top, max_store_bytes);
        const json& products = top.list(doc, "products", 1000);
        for (std::size_t i = 0; i < products.size(); ++i) {
            const jc::Where w = top.field("products").item(i);
            const json& e = w.object(products[i]);
            Product p;
            p.definition.id = p.definition.store_specific_id = w.text(e, "id", 256);
            if (p.definition.id.empty()) w.field("id").refuse("empty");
            const json* type = w.optional(e, "type");
            // A missing type counts as consumable, a missing title shows the id and a missing
            // price stays empty; a value that is present but wrong refuses the file.
            const std::string t = type ? w.field("type").text(*type, 64) : std::string("consumable");
            if (t != "consumable" && t != "non_consumable" && t != "subscription")
                w.field("type").refuse("\"" + t + "\" is not consumable, non_consumable or subscription");
            p.definition.type = t == "non_consumable" ? ProductType::non_consumable
                                : t == "subscription"  ? ProductType::subscription
                                                       : ProductType::consumable;
            const json* title = w.optional(e, "title");
            p.title = title ? w.field("title").text(*title, 256) : p.definition.id;
            const json* price = w.optional(e, "price");
            p.price = price ? w.field("price").text(*price, 64) : std::string();
            if (const json* coins = w.optional(e, "coins")) p.coins = int(w.field("coins").whole(*coins, 0, 100000000));
            p.available_to_purchase = true;
            out.push_back(std::move(p));
        }
    } catch (const jc::Refused& refused) {
        if (problem) *problem = refused.what();
        out.clear();
    }
    return out;
}

void Purchasing::initialize(StoreListener& listener, const ConfigurationBuilder& builder) {
    // A second call while starting or started is ignored, along with its listener and builder.
    // After a failed start both flags are false, so it can be tried again.
    if (initialized_ || initializing_) return;
    ensure_pump();
    listener_ = ListenerRef<StoreListener>(listener);
    builder_ = builder;
    initializing_ = true;
    init_due_ = service_clock() + settings().number("purchasing.init_delay_seconds", 0.2);
}

Product* Purchasing::product(std::string_view id) {
    for (auto& p : controller_.products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void Purchasing::load_file() {
    file_loaded_ = true;
    auto path = file();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::string problem;
    auto j = read_json(path, problem);
    if (!j) {
        // Never thrown away: set aside for a person to look at (under a name of its own, the
        // newest few kept), and start afresh.
        engine::SetAside aside = engine::set_aside(path, {}, engine::kept_set_aside_copies);
        if (aside.moved_to.empty())
            service_warning("purchasing: " + problem + "; it could not be set aside (" + aside.error + ")");
        else
            service_warning("purchasing: " + problem + "; set aside as " + aside.moved_to.filename().string());
        return;
    }
    // Unlike in the catalogue, a malformed entry is skipped on its own, so the other purchases
    // survive.
    if (auto it = j->find("owned"); it != j->end() && it->is_array())
        for (auto& o : *it)
            if (o.is_string()) owned_.push_back(o.get<std::string>());
    if (auto it = j->find("pending"); it != j->end() && it->is_array())
        for (auto& t : *it)
            if (t.is_object() && t.contains("transaction") && t["transaction"].is_string() && t.contains("product") &&
                t["product"].is_string())
                pending_.push_back({t["transaction"].get<std::string>(), t["product"].get<std::string>()});
    // Carried over from the last run so that transaction numbers go on from there; a negative or
    // fractional value is ignored.
    if (auto it = j->find("counter"); it != j->end() && it->is_number_unsigned()) counter_ = it->get<std::uint64_t>();
}

bool Purchasing::save_file() {
    auto path = file();
    // With no file there is nothing to fail, so purchases go ahead from memory alone.
    if (path.empty()) return true;
    json j;
    j["owned"] = owned_;
    j["pending"] = json::array();
    for (auto& t : pending_) j["pending"].push_back({{"transaction", t.id}, {"product", t.product}});
    j["counter"] = counter_;
    const std::string why = engine::replace_file(path, j.dump(1));
    if (why.empty()) return true;
    service_warning("purchasing: cannot write " + path.string() + " (" + why + ")");
    return false;
}

const Product* Purchasing::awaiting_confirmation() const {
    return awaiting_ ? controller_.with_id(*awaiting_) : nullptr;
}

// Runs the checks in order, and only the last step opens the confirmation: nothing is recorded or
// delivered until confirm(). Refusals reach the listener through on_purchase_failed().
void Purchasing::begin_purchase(const Product& p) {
    auto fail = [&](PurchaseFailureReason r) { listener_.notify([&](StoreListener& l) { l.on_purchase_failed(p, r); }); };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    Product* known = product(p.definition.id);
    if (!known || !known->available_to_purchase) return fail(PurchaseFailureReason::ProductUnavailable);
    if (awaiting_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    // An unfinished purchase of the same product blocks a new one; other products can still be
    // bought.
    for (auto& t : pending_)
        if (t.product == known->definition.id) return fail(PurchaseFailureReason::ExistingPurchasePending);
    // An owned non-consumable or subscription is not sold twice. It is queued for poll() to hand
    // over again, with no confirmation and no new transaction record.
    if (known->definition.type != ProductType::consumable &&
        std::find(owned_.begin(), owned_.end(), known->definition.id) != owned_.end()) {
        redeliver_.push_back(known->definition.id);
        return;
    }
    awaiting_ = known->definition.id;
    service_note("purchasing: confirm " + known->title + " for " + known->price);
}

bool Purchasing::cancel() {
    if (!awaiting_) return false;
    // Emptied before the listener is called, so it can start another purchase from its callback.
    std::string id = *std::exchange(awaiting_, std::nullopt);
    if (auto* p = product(id))
        listener_.notify([&](StoreListener& l) { l.on_purchase_failed(*p, PurchaseFailureReason::UserCancelled); });
    return true;
}

bool Purchasing::confirm() {
    if (!awaiting_) return false;
    std::string id = *std::exchange(awaiting_, std::nullopt);
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The saved counter keeps two ids apart even in the same millisecond: with counter_ at 4 the
    // next id ends in -5, the one after in -6.
    Transaction t{"txn-" + std::to_string(now.count()) + "-" + std::to_string(++counter_), id};
    // Recorded on disk before delivery, so a crash in between leaves a pending purchase that the
    // next start delivers again.
    pending_.push_back(t);
    if (!save_file()) {
        // Not recorded, so not charged: the purchase fails rather than risk a lost delivery.
        pending_.pop_back();
        if (auto* p = product(id))
            listener_.notify([&](StoreListener& l) { l.on_purchase_failed(*p, PurchaseFailureReason::Unknown); });
        // True means that a purchase was waiting, not that it went through.
        return true;
    }
    deliver(t);
    return true;
}

void Purchasing::deliver(const Transaction& t) {
    // Works on a copy, so the transaction id does not end up on the controller's product. A saved
    // purchase whose product is no longer listed is still delivered, as a consumable under its id.
    Product delivered;
    if (auto* p = product(t.product))
        delivered = *p;
    else
        delivered.definition = {t.product, t.product, ProductType::consumable};
    delivered.transaction_id = t.id;
    // A listener that throws has not taken the purchase: it stays pending for the next launch.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
    listener_.notify([&](StoreListener& l) { answer = l.process_purchase(delivered); });
    // The count is taken after the callback, so a later commit, which can hold the credit, shows
    // as a higher number.
    if (answer == PurchaseProcessingResult::Complete)
        to_finish_.push_back({t.id, engine::Runtime::exists() ? engine::prefs().commit_count() : 0});
}

std::vector<std::string> Purchasing::unfinished_products() const {
    std::vector<std::string> out;
    for (auto& t : pending_) out.push_back(t.product);
    return out;
}

void Purchasing::poll() {
    // Purchases answered complete whose credit the preference store has written since (a store
    // without a file writes nothing, so it never holds a purchase back).
    if (!to_finish_.empty() && engine::Runtime::exists()) {
        auto& prefs = engine::prefs();
        bool durable = !prefs.file().empty();
        std::vector<Finish> later;
        bool changed = false;
        for (auto& f : to_finish_) {
            // Held back while the credit may exist only in memory. Say the answer came at commit
            // 7: at count 7 with unsaved changes the purchase waits; at count 8, or with nothing
            // unsaved, it is finished.
            if (durable && prefs.commit_count() <= f.commits_at_answer && prefs.has_pending_changes()) {
                later.push_back(f);
                continue;
            }
            auto it = std::find_if(pending_.begin(), pending_.end(), [&](auto& t) { return t.id == f.transaction; });
            // A purchase can be queued twice, by its answer and by a confirmation; the first entry
            // has then already erased it.
            if (it == pending_.end()) continue;
            changed = true;
            // A non-consumable or subscription becomes owned when it is finished, and is listed
            // once; a consumable just leaves pending_, so it can be bought again.
            if (auto* p = product(it->product); p && p->definition.type != ProductType::consumable &&
                                                 std::find(owned_.begin(), owned_.end(), it->product) == owned_.end())
                owned_.push_back(it->product);
            pending_.erase(it);
        }
        to_finish_ = std::move(later);
        if (changed) save_file();
    }
    if (initializing_ && service_clock() >= init_due_) {
        // Cleared before any callback, so a listener told of a failure may call initialize()
        // again.
        initializing_ = false;
        if (!settings().flag("purchasing.available", true)) {
            listener_.notify(
                [](StoreListener& l) { l.on_initialize_failed(InitializationFailureReason::PurchasingUnavailable); });
            return;
        }
        std::string problem;
        std::filesystem::path catalogue_file =
            engine::Runtime::exists() ? engine::runtime().content_dir() / "store_catalogue.json" : "store_catalogue.json";
        auto catalogue = read_catalogue(catalogue_file, &problem);
        if (!problem.empty()) service_warning("purchasing: " + problem);
        controller_.products_.clear();
        for (auto& d : builder_.products) {
            Product p;
            p.definition = d;
            // Id and type must both match. A product that the catalogue has as non_consumable but
            // the builder as consumable keeps only its definition, without the catalogue's title
            // or price.
            for (auto& c : catalogue)
                if (c.definition.id == d.id && c.definition.type == d.type) {
                    p = c;
                    p.definition.store_specific_id = d.store_specific_id;
                }
            controller_.products_.push_back(std::move(p));
        }
        bool any = std::any_of(controller_.products_.begin(), controller_.products_.end(),
                               [](auto& p) { return p.available_to_purchase; });
        if (!any) {
            listener_.notify(
                [](StoreListener& l) { l.on_initialize_failed(InitializationFailureReason::NoProductsAvailable); });
            return;
        }
        initialized_ = true;
        // Loaded before the listener is called, so restoring or buying from on_initialized()
        // already works with the saved state.
        if (!file_loaded_) load_file();
        listener_.notify([this](StoreListener& l) { l.on_initialized(controller_, extensions_); });
        // Delivered before and never finished: handed over again.
        auto unfinished = pending_;
        // Walks a copy, since a callback that reaches confirm() would change pending_ under the
        // loop.
        for (auto& t : unfinished) deliver(t);
    }
    if (!redeliver_.empty() && initialized_) {
        // Taken out first, so ids that a listener queues from its callback wait for the next poll
        // instead of changing the list being walked.
        auto again = std::move(redeliver_);
        redeliver_.clear();
        for (auto& id : again) {
            Transaction t{"owned-" + id, id};
            Product delivered;
            if (auto* p = product(id)) delivered = *p;
            delivered.transaction_id = t.id;
            // The answer is ignored: this transaction was never put in pending_, so there is
            // nothing to finish.
            listener_.notify([&](StoreListener& l) { l.process_purchase(delivered); });
        }
    }
}

}  // namespace sdk
