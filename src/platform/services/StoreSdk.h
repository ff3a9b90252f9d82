#pragma once
// The platform store's purchase service: a catalogue of products with their ids per store
// and their payouts, initialised once with a listener; purchases by product id, each
// answered as a delivered transaction or a failure; a delivered transaction stays open
// (and is delivered again at the next start) until the game finishes it; localised
// prices per product; owned non-consumables restored on request.
//
// Threads: Initialize and the controller's calls are for the main thread. The listener
// hears the store on a worker thread, except a purchase the store settles at once, which
// is delivered inside InitiatePurchase on the caller's thread.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class StoreProductType { Consumable, NonConsumable };

// The service's own payout kinds; a game usually leaves them at Other and puts its own
// kind into the subtype.
enum class StorePayoutType { Other, Currency, Item, Resource };

struct StorePayout {
    StorePayoutType type = StorePayoutType::Other;
    std::string subtype;
    double quantity = 0;
    std::string data;
};

// A product as the game declares it: its generic id, and its id in each store by name.
struct StoreCatalogItem {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::vector<std::pair<std::string, std::string>> storeIds;  // store name, id there
    std::vector<StorePayout> payouts;
};

struct StoreCatalog {
    // References to items stay valid as items are added.
    std::deque<StoreCatalogItem> items;

    // The catalogue shipped with the service; the game declares its products at run time.
    static StoreCatalog LoadDefault() { return {}; }
    StoreCatalogItem& Add(std::string id) {
        items.push_back({});
        items.back().id = std::move(id);
        return items.back();
    }
    // Empty ids and repeated ids are not valid.
    bool IsValid(const StoreCatalogItem& item) const;
};

// What Initialize is given: the valid catalogue items, in order.
struct StoreConfiguration {
    std::vector<StoreCatalogItem> products;
    static StoreConfiguration FromCatalog(const StoreCatalog& catalog);
};

// The store's product: the definition as this store resolved it and the store's metadata.
struct StoreProductDefinition {
    std::string id;
    std::string storeSpecificId;
    StoreProductType type = StoreProductType::Consumable;
    bool enabled = true;
    std::vector<StorePayout> payouts;
};

struct StoreProductMetadata {
    std::string localizedPriceString;  // "" when the store sent no price
    std::string localizedTitle;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct StoreProduct {
    StoreProductDefinition definition;
    StoreProductMetadata metadata;
    bool availableToPurchase = true;
};

// One delivered transaction. restored: a non-consumable owned from before, delivered by
// a restore rather than bought now.
struct StorePurchase {
    StoreProduct product;
    std::string transactionId;
    bool restored = false;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* StoreInitFailureName(StoreInitFailure reason);

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,  // a non-consumable the player already owns
    Unknown,
};
const char* StorePurchaseFailureName(StorePurchaseFailure reason);
// The reason named by text (as a scenario names it); nullopt for no such reason.
std::optional<StorePurchaseFailure> StorePurchaseFailureFromName(std::string_view name);

// The store after a successful start. Main thread.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<StoreProduct> Products() const = 0;
    // By generic id; nullopt when the store has no such product.
    virtual std::optional<StoreProduct> WithId(const std::string& id) const = 0;
    // The answer reaches the listener: ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Closes a delivered transaction: it is not delivered again.
    virtual void FinishTransaction(const std::string& transactionId) = 0;
};

// The store's further services.
class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    // Delivers every owned non-consumable again (restored), then answers whether the
    // store could be asked; the answer arrives on the worker.
    virtual void RestoreTransactions(std::function<void(bool success)> answer) = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason, std::optional<std::string> message) = 0;
    virtual void ProcessPurchase(StorePurchase purchase) = 0;
    virtual void OnPurchaseFailed(StoreProduct product, StorePurchaseFailure reason) = 0;
};

// How the test store asks the player in a window: Default never asks (the scenario or the
// built-in answer decides), StandardUser shows a sheet with "Buy" and "Cancel".
enum class StoreUiMode { Default, StandardUser };

class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;
    virtual void SetUiMode(StoreUiMode mode) = 0;
    // Once per run; the listener must outlive the store.
    virtual void Initialize(IStoreListener& listener, StoreConfiguration configuration) = 0;
};

}  // namespace engine
