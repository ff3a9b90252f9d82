#pragma once
// The in-app purchase manager, a service. The game's store services declare their
// products to it in their Initialize phase; at Start it hands them all to the platform
// store. After that it runs one purchase at a time behind a full-screen overlay, offers
// every payout of each delivered purchase to every payout handler, and gives the screens
// the store's product data (the localised price above all).
//
// A paid purchase is never lost and never granted twice: the payouts of a delivery are
// granted, its transaction id is remembered in the save, the save is committed, and only
// then is the transaction finished with the store. A delivery that no handler accepts,
// or whose commit fails, stays open, and the store delivers it again at the next start;
// one whose id is remembered is finished without granting. Owned non-consumables are
// restored at every start.
//
// Store callbacks arrive on the store's worker and are handed to the main thread through
// GUpdateManager::Enqueue; a purchase the store settles inside the request is handled at
// once. Everything else runs on the main thread.
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "economy/GPayout.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "monetisation/GProduct.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "platform/services/StoreSdk.h"

class GIAPVisual;

class GIAP : public GSingleton<GIAP>,
             public IInitialize,
             public IStart,
             public ISaveData,
             public IPayoutHandlerRegistry,
             public engine::IStoreListener {
public:
    enum class ePurchaseStatus { None = 0, Waiting = 1, Success = 2, Fail = 3 };
    enum class ePurchaseControllerStatus { None = 0, Waiting = 1, Success = 2, Error = 3 };

    // One product source; asks it for its product once and keeps the answer.
    class HandlerClass {
    public:
        explicit HandlerClass(IIAPHandler* handler) : handler_(handler) {}
        GProduct GetProduct();

    private:
        IIAPHandler* handler_;
        std::optional<GProduct> product_;
    };

    GIAP();

    engine::StoreCatalog Catalog;
    engine::IStoreController* Controller = nullptr;
    engine::IStoreExtensions* Extensions = nullptr;
    engine::Ref<GIAPVisual> Visual;
    bool IsProcessing = false;
    Action Success;
    ePurchaseStatus PurchaseStatus = ePurchaseStatus::None;
    ePurchaseControllerStatus PurchaseControllerStatus = ePurchaseControllerStatus::None;
    std::vector<HandlerClass> HandlerList;
    std::vector<IPayoutHandler*> PayoutHandlerList;
    std::vector<IPreProgressProduct*> PreProgressList;

    void Add(IIAPHandler* handler) { HandlerList.emplace_back(handler); }
    void Add(IPayoutHandler* handler) override { PayoutHandlerList.push_back(handler); }
    void Remove(IPayoutHandler* handler) override;
    void Add(IPreProgressProduct* preProgress) { PreProgressList.push_back(preProgress); }

    GProduct CreateProduct(const std::string& id);
    // Either callback may be empty.
    void PurchaseProduct(const std::string& productID, Action success, Action fail);
    // The store's product, or none (before the store is up, or for an id it lacks).
    std::optional<engine::StoreProduct> GetProduct(const std::string& id) const;
    bool HasProductInCatalog(const std::string& id) const;
    // The store's localised price of id and true; "..." and false while the store has
    // no price for it.
    bool TryGetLocalizePrice(const std::string& id, std::string& price) const;
    // Ids of the granted transactions, oldest first (the last IAP_TRANSACTION_MEMORY).
    const std::deque<std::string>& GrantedTransactions() const { return granted_; }

    void OnInitialize() override;
    void OnStart() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

    // The store's callbacks; any thread.
    void OnInitialized(engine::IStoreController& controller, engine::IStoreExtensions& extensions) override;
    void OnInitializeFailed(engine::StoreInitFailure reason, std::optional<std::string> message) override;
    void ProcessPurchase(engine::StorePurchase purchase) override;
    void OnPurchaseFailed(engine::StoreProduct product, engine::StorePurchaseFailure reason) override;

private:
    // Runs action on the main thread: now when called there, else at the next queue drain.
    void OnMainThread(Action action) const;
    void Initialized(engine::IStoreController* controller, engine::IStoreExtensions* extensions);
    void InitializeFailed(engine::StoreInitFailure reason, const std::optional<std::string>& message);
    void Deliver(const engine::StorePurchase& purchase);
    void PurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason);
    void Restore();
    void Restored(bool success);
    // Whether a store answer for product decides the purchase in flight.
    bool Decides(const std::string& productId) const;
    // Offers every payout of product to every handler; true when one granted something.
    bool GrantPayouts(const engine::StoreProduct& product);
    void Remember(const std::string& transaction);
    bool IsGranted(const std::string& transaction) const;
    // The first failed check of a purchase request, logged; "" when it may run.
    std::string Refusal(const std::string& productID) const;
    // Shows the overlay (made on first use) with one of its texts.
    void Show(void (GIAPVisual::*text)());
    void HideVisual();

    engine::Sequence IEPurchase(std::string productID, Action fail);
    engine::Sequence IEFailPurchase(Action fail);
    engine::Sequence IEUnBlock();

    std::thread::id mainThread_;
    std::string requested_;     // the product of the purchase in flight while the routine waits
    bool restoringRequested_ = false;  // the requested product is owned: a restore answers it
    std::deque<std::string> granted_;
};
