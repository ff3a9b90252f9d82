#pragma once
// The purchase store on this machine. It knows the products the game configures, resolves
// each to its id in this store ("GooglePlay" ids, else the generic id), prices them from
// "Settings/test_store" in the content folder (unlisted products cost 0.99) and keeps its
// books in the ledger (StoreLedger) in the data folder.
//
// What each call does is scripted by the scenario ("store"):
//   Initialize  success; failure with reason PurchasingUnavailable, NoProductsAvailable or
//               AppNotKnown; hang. A store that knows none of the products fails with
//               NoProductsAvailable.
//   Product     one outcome per configured product, in order, at Initialize: success (known,
//               priced), failure "Unknown" (the store lacks it), failure "NoMetadata"
//               (known, no price).
//   Purchase    success after its delay (delay 0: delivered inside the request); failure
//               with a purchase failure's name (UserCancelled, PaymentDeclined, ...);
//               failure "Pending": the payer must approve, see Resolve; hang.
//   Resolve     how a pending purchase ends: success (approved) or failure (declined, with
//               a failure's name, PaymentDeclined by default); hang leaves it pending, and
//               the next start takes the next Resolve outcome.
//   Finish      success: the ledger closes the transaction after the delay; failure or
//               hang: it stays open and comes back at the next start.
//   Restore     success: every owned non-consumable is delivered again (restored).
// Whatever the scenario says, an unknown product fails with ProductUnavailable and a
// non-consumable already owned with DuplicateTransaction. In a window, with the UI mode
// StandardUser and Purchase not scripted, the player answers on the store sheet.
//
// At a successful start the store delivers again every transaction left open (approved,
// not finished) and resolves every pending one.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/StandIn.h"
#include "platform/services/StoreLedger.h"
#include "platform/services/StoreSdk.h"

namespace engine {

class StoreStandIn : public IStoreSdk, public IStoreController, public IStoreExtensions, public StandIn {
public:
    static constexpr const char* kStoreName = "GooglePlay";
    static constexpr const char* kPricesPath = "Settings/test_store";
    static constexpr double kDefaultPrice = 0.99;
    static constexpr const char* kPendingReason = "Pending";
    static constexpr const char* kUnknownProduct = "Unknown";
    static constexpr const char* kNoMetadata = "NoMetadata";
    // How long the store takes to settle what the player chose on the sheet.
    static constexpr double kSheetAnswerDelay = 0.3;

    static constexpr ServiceCall kInitialize{"Initialize", 0.3};
    static constexpr ServiceCall kProduct{"Product", 0};
    static constexpr ServiceCall kPurchase{"Purchase", 0.5};
    static constexpr ServiceCall kResolve{"Resolve", 5};
    static constexpr ServiceCall kFinish{"Finish", 0.05};
    static constexpr ServiceCall kRestore{"Restore", 0.3};
    static constexpr ServiceCall kCalls[] = {kInitialize, kProduct, kPurchase, kResolve, kFinish, kRestore};
    static constexpr ServiceDescription kDescription{"store", kCalls};

    // interactive: a person at a window can answer on the sheet.
    StoreStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario, bool interactive);

    void SetUiMode(StoreUiMode mode) override { uiMode_ = mode; }
    void Initialize(IStoreListener& listener, StoreConfiguration configuration) override;

    std::vector<StoreProduct> Products() const override { return products_; }
    std::optional<StoreProduct> WithId(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void FinishTransaction(const std::string& transactionId) override;
    void RestoreTransactions(std::function<void(bool success)> answer) override;

    // The books as they stand (tests).
    StoreLedger Ledger() const;

private:
    // Main thread: the configured products this store knows, priced.
    void Stock(const StoreConfiguration& configuration);
    void Started();
    void Approve(const StoreProduct& product);
    void BeginPending(const StoreProduct& product);
    void Resolve(const StoreProduct& product, const std::string& transaction);
    void Fail(const StoreProduct& product, StorePurchaseFailure reason, double delay);
    void AskOnSheet(const StoreProduct& product);
    std::optional<StoreProduct> WithStoreId(const std::string& storeId) const;
    bool Owns(const StoreProduct& product) const;

    const bool interactive_;
    std::atomic<StoreUiMode> uiMode_{StoreUiMode::Default};
    IStoreListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;  // fixed once Initialize has run
    mutable std::mutex mutex_;            // the ledger: answers write it on the worker
    StoreLedger ledger_;
};

}  // namespace engine
