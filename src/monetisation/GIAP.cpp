/*
 * Runs a purchase as a coroutine that polls a status written by the store's answers. IEPurchase
 * sets PurchaseControllerStatus to Waiting and asks the store; Deliver, PurchaseFailed or Restored
 * then moves it to Success or Error, but only if Decides finds that the answer belongs to the
 * purchase in flight. Other deliveries still grant their payouts and leave the status alone.
 * IsProcessing stays set until the overlay is hidden and makes Refusal turn away further requests.
 * The deque granted_ links deliveries to the save: Load fills it, Deliver extends it through
 * Remember, and Save writes it out.
 */
#include "monetisation/GIAP.h"

#include <algorithm>
#include <utility>

#include "framework/ComponentExtension.h"
#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GStringExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "monetisation/GIAPVisual.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace {

void DevInfo(const std::string& line) {
    if (GCheat::IsEnabled()) engine::Log::Info(line);
}
void DevError(const std::string& line) {
    if (GCheat::IsEnabled()) engine::Log::Error(line);
}

const char* TypeName(engine::StoreProductType type) {
    return type == engine::StoreProductType::NonConsumable ? "NonConsumable" : "Consumable";
}

}  // namespace

GProduct GIAP::HandlerClass::GetProduct() {
    if (!product_) product_ = handler_->GetProduct();
    return *product_;
}

// The constructing thread is taken as the main thread, so the service must be created there;
// OnMainThread compares every caller with this id.
GIAP::GIAP() : mainThread_(std::this_thread::get_id()) {}

// Erases the first match only and ignores an unknown handler. It must not be called from inside
// ProcessPayout, because GrantPayouts is then iterating over this list.
void GIAP::Remove(IPayoutHandler* handler) {
    auto it = std::find(PayoutHandlerList.begin(), PayoutHandlerList.end(), handler);
    if (it != PayoutHandlerList.end()) PayoutHandlerList.erase(it);
}

// The product gets the address of its entry in Catalog, so it has to be created after OnStart has
// loaded Catalog: that assignment replaces the entries.
GProduct GIAP::CreateProduct(const std::string& id) { return GProduct(id, &Catalog.Add(id)); }

// Asks the local catalogue, not the store, so it can answer before Controller is set.
bool GIAP::HasProductInCatalog(const std::string& id) const {
    return std::any_of(Catalog.items.begin(), Catalog.items.end(), [&](const engine::StoreCatalogItem& i) { return i.id == id; });
}

// An empty id is logged as a caller's error, while a missing Controller is the normal state before
// the store is up and passes silently.
std::optional<engine::StoreProduct> GIAP::GetProduct(const std::string& id) const {
    if (id.empty()) {
        DevError("GIAPStoreListener attempted to get unknown product " + id);
        return std::nullopt;
    }
    if (!Controller) return std::nullopt;
    return Controller->WithId(id);
}

// Writes price in both cases, so a screen can show it without testing the result. A product whose
// price string is empty counts as having no price.
bool GIAP::TryGetLocalizePrice(const std::string& id, std::string& price) const {
    std::optional<engine::StoreProduct> product = GetProduct(id);
    bool priced = product && !product->metadata.localizedPriceString.empty();
    price = priced ? product->metadata.localizedPriceString : GTemplateDefine::IAP_NO_PRICE;
    return priced;
}

// ---- Start-up --------------------------------------------------------------------

void GIAP::OnInitialize() { GSaveGameManager::Instance()->AddSync(this); }

// The order matters: the catalogue is loaded first because creating a product adds to it, the
// hooks see each product next, and the store configuration is made from the result.
void GIAP::OnStart() {
    engine::IStoreSdk& store = engine::Services::Store();
    store.SetUiMode(engine::StoreUiMode::StandardUser);
    Catalog = engine::StoreCatalog::LoadDefault();
    // Taken by reference so that the product each HandlerClass caches stays in HandlerList; a copy
    // would lose it and the handler would be asked again.
    for (HandlerClass& handler : HandlerList) {
        GProduct product = handler.GetProduct();
        for (IPreProgressProduct* hook : PreProgressList) hook->PreProgress(product);
    }
    store.Initialize(*this, engine::StoreConfiguration::FromCatalog(Catalog));
}

// Replaces the list instead of adding to it, so a repeated load leaves no ids from before. A
// stored "a\nb" becomes a, b, with the oldest first.
void GIAP::Load(ISaveHandler& handler) {
    std::string stored = handler.Load(GTemplateDefine::USER_KEY_IAP_TRANSACTIONS, "");
    granted_.clear();
    // Empty parts are skipped: an empty id in the list would make a delivery without a transaction
    // id look granted.
    for (const std::string& id : GStringExtension::Split(stored, '\n'))
        if (!id.empty()) granted_.push_back(id);
}

// Joins with the same newline that Load splits on, which relies on transaction ids holding no
// newline themselves.
void GIAP::Save(ISaveHandler& handler) {
    std::vector<std::string> ids(granted_.begin(), granted_.end());
    handler.Save(GTemplateDefine::USER_KEY_IAP_TRANSACTIONS, GStringExtension::Merge(ids, "\n"));
}

// ---- Store callbacks: any thread, handled on the main thread -----------------------

void GIAP::OnMainThread(Action action) const {
    // On the main thread the action has finished when this returns, so a caller may find its state
    // changed after a call into the store.
    if (std::this_thread::get_id() == mainThread_) GActionExtension::Execute(action);
    else GUpdateManager::Enqueue(std::move(action));
}

void GIAP::OnInitialized(engine::IStoreController& controller, engine::IStoreExtensions& extensions) {
    // Only addresses are captured, so the store's two objects must outlive the queued action and
    // the members that keep them. Instance is looked up when the action runs, as the service may
    // be gone by then; the other callbacks do the same.
    OnMainThread([c = &controller, e = &extensions] {
        if (GIAP* iap = Instance()) iap->Initialized(c, e);
    });
}

void GIAP::OnInitializeFailed(engine::StoreInitFailure reason, std::optional<std::string> message) {
    OnMainThread([reason, message] {
        if (GIAP* iap = Instance()) iap->InitializeFailed(reason, message);
    });
}

void GIAP::ProcessPurchase(engine::StorePurchase purchase) {
    OnMainThread([purchase = std::move(purchase)] {
        if (GIAP* iap = Instance()) iap->Deliver(purchase);
    });
}

void GIAP::OnPurchaseFailed(engine::StoreProduct product, engine::StorePurchaseFailure reason) {
    OnMainThread([product = std::move(product), reason] {
        if (GIAP* iap = Instance()) iap->PurchaseFailed(product, reason);
    });
}

// Both pointers are set before Restore, which does nothing without Extensions, and before a
// restored delivery needs Controller to finish its transaction.
void GIAP::Initialized(engine::IStoreController* controller, engine::IStoreExtensions* extensions) {
    DevInfo("GIAP OnInitialized");
    Controller = controller;
    Extensions = extensions;
    if (GCheat::IsEnabled()) {
        for (const engine::StoreProduct& p : Controller->Products()) {
            const engine::StoreProductDefinition& d = p.definition;
            engine::Log::Info("id: " + d.id + "\nstore-specific id: " + d.storeSpecificId + "\ntype: " + TypeName(d.type) +
                              "\nenabled: " + (d.enabled ? "enabled" : "disabled"));
        }
    }
    Restore();  // a non-consumable bought on another install, or before the save was lost
}

// Only logs. Controller stays null, so Refusal turns purchases away and TryGetLocalizePrice gives
// the no-price text.
void GIAP::InitializeFailed(engine::StoreInitFailure reason, const std::optional<std::string>& message) {
    if (!GCheat::IsEnabled()) return;
    engine::Log::Info("Billing failed to initialize!");
    if (message) engine::Log::Error(*message);
    switch (reason) {
        case engine::StoreInitFailure::PurchasingUnavailable:
            engine::Log::Info("Billing disabled!");
            break;
        case engine::StoreInitFailure::NoProductsAvailable:
            engine::Log::Info("No products available for purchase!");
            break;
        case engine::StoreInitFailure::AppNotKnown:
            engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

// The answer is queued even if it comes on the main thread, so it takes its turn behind deliveries
// that were queued earlier.
void GIAP::Restore() {
    if (!Extensions) return;
    Extensions->RestoreTransactions([](bool success) {
        GUpdateManager::Enqueue([success] {
            if (GIAP* iap = Instance()) iap->Restored(success);
        });
    });
}

// Restored deliveries came before this answer. A requested product the store said the
// player owns, and that none of them brought, has failed after all.
void GIAP::Restored(bool success) {
    if (!success) DevInfo("GIAP - restoring purchases failed");
    // The restore made at start-up has no purchase waiting for it, so its answer stops here.
    if (!restoringRequested_) return;
    restoringRequested_ = false;
    // If the restore brought the product, Deliver has already set Success and this test fails. If
    // it did not, the status is still Waiting and becomes Error, which ends the polling in
    // IEPurchase.
    if (PurchaseControllerStatus == ePurchaseControllerStatus::Waiting && !requested_.empty())
        PurchaseControllerStatus = ePurchaseControllerStatus::Error;
}

// All three tests are needed: IsProcessing is also set during IEFailPurchase, a status other than
// Waiting means an earlier answer already decided, and requested_ tells this product from others.
bool GIAP::Decides(const std::string& productId) const {
    return IsProcessing && PurchaseControllerStatus == ePurchaseControllerStatus::Waiting && productId == requested_;
}

// ---- Deliveries --------------------------------------------------------------------

void GIAP::Deliver(const engine::StorePurchase& purchase) {
    const std::string& id = purchase.product.definition.id;
    const std::string& transaction = purchase.transactionId;
    DevInfo("GIAP ProcessPurchase - arg:" + transaction + ", id:" + id);
    // Taken before any payout runs, so it describes the purchase as the delivery found it.
    bool decides = Decides(id);
    bool known = IsGranted(transaction);
    // For a known transaction the first test is false, so GrantPayouts is not called and nothing
    // is paid again.
    if (!known && !GrantPayouts(purchase.product)) {
        // Left open: a build that knows what to do with it gets it at a later start.
        DevInfo("ProcessPurchase not correctly processed for product " + id);
        if (decides) PurchaseControllerStatus = ePurchaseControllerStatus::Error;
        return;
    }
    if (known) DevInfo("GIAP ProcessPurchase - transaction " + transaction + " was granted before; finished without granting");
    else Remember(transaction);
    // A known transaction is saved again too, because its id may exist only in memory. Say a first
    // delivery grants and the save fails: the transaction stays open. When it comes again, known
    // is true, nothing is granted, and a save that now works lets it be finished.
    if (GSaveGameManager::Instance()->SaveGame(false)) {
        Controller->FinishTransaction(transaction);
    } else {
        engine::Log::Error("GIAP ProcessPurchase - the save was not written; transaction " + transaction + " of " + id +
                           " stays open and comes again");
    }
    if (!known) DevInfo("ProcessPurchase success for product " + id);
    // A failed save does not change the player's result: the payouts are granted, and only the
    // store's transaction is left open.
    if (!decides) return;
    PurchaseControllerStatus = ePurchaseControllerStatus::Success;
    // Success is emptied before it is called, so it runs at most once.
    GActionExtension::Execute(std::exchange(Success, nullptr));
}

// The handler call stands left of the ||, so it is made even when granted is already true; the
// other way round, the first acceptance would keep later handlers and payouts from being
// processed. The result is false when there are no handlers or no payouts.
bool GIAP::GrantPayouts(const engine::StoreProduct& product) {
    bool granted = false;
    for (IPayoutHandler* handler : PayoutHandlerList)
        for (const engine::StorePayout& payout : product.definition.payouts)
            granted = handler->ProcessPayout(payout.subtype, payout.quantity, payout.data) || granted;
    return granted;
}

// Drops the oldest ids beyond the limit: with room for three, adding d to a, b, c leaves b, c, d,
// and a is no longer recognised by IsGranted.
void GIAP::Remember(const std::string& transaction) {
    granted_.push_back(transaction);
    while (granted_.size() > static_cast<size_t>(GTemplateDefine::IAP_TRANSACTION_MEMORY)) granted_.pop_front();
    // Marks the data as changed before Deliver asks for the save that has to contain this id.
    DataChanged = true;
}

bool GIAP::IsGranted(const std::string& transaction) const {
    return std::find(granted_.begin(), granted_.end(), transaction) != granted_.end();
}

void GIAP::PurchaseFailed(const engine::StoreProduct& product, engine::StorePurchaseFailure reason) {
    const std::string& id = product.definition.id;
    DevInfo("OnPurchaseFailed");
    DevInfo("id:" + id + ", reason:" + engine::StorePurchaseFailureName(reason));
    // A failure of another product, or one that comes after the time-out, is logged and changes
    // nothing.
    if (!Decides(id)) return;
    // Without Extensions, Restore would return at once and no answer would ever come, so such a
    // purchase fails directly.
    bool owned = reason == engine::StorePurchaseFailure::DuplicateTransaction &&
                 product.definition.type == engine::StoreProductType::NonConsumable && Extensions;
    // A second duplicate answer while the restore is running falls through to Error, so restores
    // cannot repeat endlessly.
    if (owned && !restoringRequested_) {
        restoringRequested_ = true;  // already owned counts as a restore: its delivery decides
        Restore();
        return;
    }
    PurchaseControllerStatus = ePurchaseControllerStatus::Error;
}

// ---- Purchases ---------------------------------------------------------------------

std::string GIAP::Refusal(const std::string& productID) const {
    // Tested before Controller and the product; PurchaseProduct tests IsProcessing again to choose
    // how the refusal is shown.
    if (IsProcessing) return "Purchase failed because Another Process is processing";
    if (!Controller) return "Purchase failed because Purchasing was not initialized correctly";
    // GetProduct also returns none without a Controller, so that case is ruled out above to give
    // the right reason.
    if (!GetProduct(productID)) return "Purchase failed because Product " + productID + " can not be found";
    return "";
}

void GIAP::PurchaseProduct(const std::string& productID, Action success, Action fail) {
    std::string refusal = Refusal(productID);
    if (refusal.empty()) {
        // Stored only once the request is accepted, so a refused one cannot replace the callback
        // of the running purchase. Deliver calls it, while fail travels with the routine.
        Success = std::move(success);
        GUpdateManager::Instance()->StartCoroutine(IEPurchase(productID, std::move(fail)));
        return;
    }
    DevError(refusal);
    // The purchase that is running keeps its overlay and its state.
    if (IsProcessing) GActionExtension::Execute(fail);
    else GUpdateManager::Instance()->StartCoroutine(IEFailPurchase(std::move(fail)));
}

// Takes its arguments by value because the routine outlives the caller's. A success calls Success
// from Deliver, a failure calls fail here, and a time-out calls neither.
engine::Sequence GIAP::IEPurchase(std::string productID, Action fail) {
    IsProcessing = true;
    PurchaseStatus = ePurchaseStatus::Waiting;
    Show(&GIAPVisual::ShowLoading);
    GSession::Instance()->Block();
    // This and requested_ must be set before InitiatePurchase: the store may answer inside that
    // call, and Decides would reject the answer. The loop below then ends without waiting a frame.
    PurchaseControllerStatus = ePurchaseControllerStatus::Waiting;
    requested_ = productID;
    Controller->InitiatePurchase(productID);

    double deadline = engine::Time::RealtimeSinceStartup() + GTemplateDefine::IAP_PENDING_TIME_OUT;
    while (PurchaseControllerStatus == ePurchaseControllerStatus::Waiting && engine::Time::RealtimeSinceStartup() < deadline)
        co_await engine::NextFrame();
    if (PurchaseControllerStatus == ePurchaseControllerStatus::Success) PurchaseStatus = ePurchaseStatus::Success;
    if (PurchaseControllerStatus == ePurchaseControllerStatus::Error) PurchaseStatus = ePurchaseStatus::Fail;
    // PurchaseStatus still has its first value, so the deadline passed with no answer; that is not
    // treated as a failure.
    bool pending = PurchaseStatus == ePurchaseStatus::Waiting;

    requested_.clear();  // from here a delivery of the product only grants
    restoringRequested_ = false;
    PurchaseControllerStatus = ePurchaseControllerStatus::None;
    // Balances Block on every outcome and runs beside this routine, so the session is not held for
    // as long as the message.
    GUpdateManager::Instance()->StartCoroutine(IEUnBlock());
    if (PurchaseStatus == ePurchaseStatus::Fail) {
        Show(&GIAPVisual::ShowFailPurchase);
        // IsProcessing is still set here, so a new purchase requested from inside fail is refused.
        GActionExtension::Execute(fail);
        co_await engine::WaitForSecondsRealtime(GTemplateDefine::IAP_DURATION);
    } else if (pending) {
        DevInfo("GIAP - the purchase of " + productID + " is still pending; it is granted when the store delivers it");
        Show(&GIAPVisual::ShowPending);
        co_await engine::WaitForSecondsRealtime(GTemplateDefine::IAP_DURATION);
    }
    HideVisual();
    // Drops a callback that did not run because the purchase failed or is pending.
    Success = nullptr;
    PurchaseStatus = ePurchaseStatus::None;
    IsProcessing = false;
}

// Shows a refused request as a short loading phase and then the failure text.
// PurchaseControllerStatus is left alone, so no store answer can decide anything meanwhile.
engine::Sequence GIAP::IEFailPurchase(Action fail) {
    IsProcessing = true;
    Show(&GIAPVisual::ShowLoading);
    GSession::Instance()->Block();
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::IAP_FAIL_LOADING_DURATION);
    Show(&GIAPVisual::ShowFailPurchase);
    GActionExtension::Execute(fail);
    GUpdateManager::Instance()->StartCoroutine(IEUnBlock());
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::IAP_DURATION);
    HideVisual();
    IsProcessing = false;
}

engine::Sequence GIAP::IEUnBlock() {
    co_await engine::WaitForFrames(GTemplateDefine::IAP_UNBLOCK_FRAMES);
    GSession::Instance()->UnBlock();
}

// The overlay is switched on before its text is set. If it cannot be made, the purchase goes on
// without it and the next call tries again.
void GIAP::Show(void (GIAPVisual::*text)()) {
    if (!Visual) Visual = ComponentExtension::CreateInstance<GIAPVisual>(engine::Resources::LoadTemplate(GTemplateDefine::IAP_VISUAL_PATH));
    if (!Visual) {
        engine::Log::Error(std::string("GIAP - no purchase overlay at ") + GTemplateDefine::IAP_VISUAL_PATH);
        return;
    }
    Visual->gameObject()->SetActive(true);
    (Visual.Get()->*text)();
}

void GIAP::HideVisual() {
    if (Visual) Visual->gameObject()->SetActive(false);
}
