/*
 * Acts as a store whose results come from scenario outcomes and whose purchases are recorded in a
 * ledger. Initialize loads the ledger, stocks the products and posts Started, which hands the
 * listener its controller and then replays open transactions. A purchase ends in Approve,
 * BeginPending or Fail, and an approved one stays open until FinishTransaction closes it. The
 * mutex guards the ledger alone and is released before the listener is called, because the
 * listener may call straight back in. Initialize has to come first, since it sets the listener the
 * other paths use.
 */
#include "platform/services/StoreStandIn.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/services/StoreSheet.h"

namespace engine {
namespace {

std::string StoreIdOf(const StoreCatalogItem& item) {
    // An entry for this store with an empty id is passed over, so such a product falls back to its
    // generic id. The first usable entry wins.
    for (const auto& [store, id] : item.storeIds)
        if (store == StoreStandIn::kStoreName && !id.empty()) return id;
    return item.id;
}

std::string PriceText(double price, const std::string& currency) {
    char text[48];
    // 4.99 becomes "$4.99" for USD and "4.99 EUR" for EUR. A long currency code is cut to fit the
    // buffer.
    if (currency == "USD") std::snprintf(text, sizeof text, "$%.2f", price);
    else std::snprintf(text, sizeof text, "%.2f %s", price, currency.c_str());
    return text;
}

// The store's price list: {"isoCurrencyCode": "USD", "products": {"coin.pack3": {"title": …, "price": 4.99}}}.
StoreProductMetadata PriceOf(const std::string& storeId, const std::string& id) {
    // Without a price file the lookups run on an empty Json and ask for the same defaults as an
    // unlisted product: USD, kDefaultPrice and the generic id as title, which gives "$0.99".
    auto prices = Resources::LoadJson(StoreStandIn::kPricesPath);
    Json root = prices ? prices->Root() : Json();
    Json entry = root.Find("products").Find(storeId);
    StoreProductMetadata metadata;
    metadata.isoCurrencyCode = std::string(root.Find("isoCurrencyCode").AsString("USD"));
    metadata.localizedPrice = entry.Find("price").AsDouble(StoreStandIn::kDefaultPrice);
    metadata.localizedTitle = std::string(entry.Find("title").AsString(id));
    metadata.localizedPriceString = PriceText(metadata.localizedPrice, metadata.isoCurrencyCode);
    return metadata;
}

// An empty result tells Initialize that the scenario used a name outside these three, so that it
// can add a message quoting it.
std::optional<StoreInitFailure> InitFailureFromName(std::string_view name) {
    for (StoreInitFailure f : {StoreInitFailure::PurchasingUnavailable, StoreInitFailure::NoProductsAvailable, StoreInitFailure::AppNotKnown})
        if (name == StoreInitFailureName(f)) return f;
    return std::nullopt;
}

StorePurchaseFailure PurchaseFailureFromScenario(const std::string& reason, StorePurchaseFailure fallback) {
    // The fallback applies only when the scenario gives no specific reason: Resolve passes
    // PaymentDeclined, InitiatePurchase passes Unknown. A misspelt reason is logged and becomes
    // Unknown whatever the fallback is.
    if (reason == ServiceScenario::kDefaultReason) return fallback;
    if (auto known = StorePurchaseFailureFromName(reason)) return *known;
    Log::Error("StoreStandIn - the scenario names no purchase failure \"" + reason + "\"; taken as Unknown");
    return StorePurchaseFailure::Unknown;
}

}  // namespace

StoreStandIn::StoreStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario, bool interactive)
    : StandIn(kDescription, dispatcher, scenario), interactive_(interactive) {}

void StoreStandIn::Initialize(IStoreListener& listener, StoreConfiguration configuration) {
    // Only the address is kept, so the listener must outlive every answer still to be posted.
    listener_ = &listener;
    {
        std::lock_guard lock(mutex_);
        ledger_.Load(Device::DataFilePath(StoreLedger::kFileName));
    }
    // Stocking comes before the Initialize outcome is taken, so the Product outcomes are used up
    // and products_ is filled even when the start then hangs or fails.
    Stock(configuration);
    ServiceOutcome outcome = Take(kInitialize);
    // Nothing is posted, so the listener hears neither success nor failure.
    if (outcome.kind == ServiceOutcome::Kind::Hang) return;
    if (outcome.kind == ServiceOutcome::Kind::Failure) {
        std::optional<StoreInitFailure> reason = InitFailureFromName(outcome.reason);
        std::optional<std::string> message;
        if (!reason) message = "the test store was told to fail with \"" + outcome.reason + "\"";
        // An unrecognised reason is reported as PurchasingUnavailable together with the message. A
        // recognised one is passed on with no message.
        Post(outcome.delay, [this, reason, message] { listener_->OnInitializeFailed(reason.value_or(StoreInitFailure::PurchasingUnavailable), message); });
        return;
    }
    // An empty configuration is not a failure: the store starts with nothing to sell. Only a
    // non-empty list of which no product was kept ends here.
    if (products_.empty() && !configuration.products.empty()) {
        Post(outcome.delay, [this] { listener_->OnInitializeFailed(StoreInitFailure::NoProductsAvailable, std::nullopt); });
        return;
    }
    Post(outcome.delay, [this] { Started(); });
}

void StoreStandIn::Stock(const StoreConfiguration& configuration) {
    products_.clear();
    for (const StoreCatalogItem& item : configuration.products) {
        // One outcome is taken per item, even for an item that is then left out, which keeps the
        // scenario's outcomes in step with the configured order.
        ServiceOutcome outcome = Take(kProduct);
        // Only Failure matters here. A Hang or Slow outcome stocks the product with its price, and
        // its delay is not used.
        bool failed = outcome.kind == ServiceOutcome::Kind::Failure;
        if (failed && outcome.reason == kUnknownProduct) continue;
        if (failed && outcome.reason != kNoMetadata)
            Log::Error("StoreStandIn - the scenario names no product outcome \"" + outcome.reason + "\"; the product has no price");
        StoreProduct product;
        product.definition = {item.id, StoreIdOf(item), item.type, true, item.payouts};
        // A failed product that is still stocked keeps default metadata. AskOnSheet allows for
        // this with substitute texts.
        if (!failed) product.metadata = PriceOf(product.definition.storeSpecificId, item.id);
        products_.push_back(std::move(product));
    }
}

// Worker: the store is up; what earlier runs left open comes now.
void StoreStandIn::Started() {
    // The listener gets the controller and extensions before the first replayed purchase reaches
    // it, so it already has the means to finish one.
    listener_->OnInitialized(*this, *this);
    std::vector<StoreLedger::OpenTransaction> open;
    {
        std::lock_guard lock(mutex_);
        // Works on a copy so the lock can be dropped before the loop. The listener may call
        // InitiatePurchase, whose ownership check locks the same non-recursive mutex.
        open = ledger_.Open();
    }
    for (const StoreLedger::OpenTransaction& t : open) {
        std::optional<StoreProduct> product = WithStoreId(t.product);
        // Skipped, not closed, so a later start that stocks the product again will still deliver
        // it.
        if (!product) {
            Log::Error("StoreStandIn - transaction " + t.transaction + " is for " + t.product + ", which the game no longer sells; it stays open");
            continue;
        }
        // A pending transaction takes a fresh Resolve outcome, while an approved one is delivered
        // again under its old transaction id.
        if (t.state == StoreLedger::State::Pending) Resolve(*product, t.transaction);
        else listener_->ProcessPurchase({*product, t.transaction, false});
    }
}

std::optional<StoreProduct> StoreStandIn::WithId(const std::string& id) const {
    auto it = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.definition.id == id; });
    if (it == products_.end()) return std::nullopt;
    return *it;
}

std::optional<StoreProduct> StoreStandIn::WithStoreId(const std::string& storeId) const {
    // The ledger records products by store id, so its entries are matched on that and not on the
    // generic id.
    auto it = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.definition.storeSpecificId == storeId; });
    if (it == products_.end()) return std::nullopt;
    return *it;
}

bool StoreStandIn::Owns(const StoreProduct& product) const {
    std::lock_guard lock(mutex_);
    // Only a non-consumable can count as owned. Other products may be bought again however often
    // they were bought before.
    return product.definition.type == StoreProductType::NonConsumable && ledger_.FindOwned(product.definition.storeSpecificId);
}

void StoreStandIn::InitiatePurchase(const std::string& productId) {
    // The unknown and owned checks come before any outcome is taken, so a refused request does not
    // use up a scripted Purchase outcome.
    std::optional<StoreProduct> product = WithId(productId);
    if (!product) {
        StoreProduct unknown;
        unknown.definition.id = productId;
        Fail(unknown, StorePurchaseFailure::ProductUnavailable, kPurchase.delay);
        return;
    }
    if (Owns(*product)) {
        Fail(*product, StorePurchaseFailure::DuplicateTransaction, kPurchase.delay);
        return;
    }
    // All three conditions must hold for the player to be asked. A scripted Purchase overrides the
    // sheet, and a purchase on the sheet takes no outcome.
    if (interactive_ && uiMode_ == StoreUiMode::StandardUser && !Scripted(kPurchase)) {
        AskOnSheet(*product);
        return;
    }
    ServiceOutcome outcome = Take(kPurchase);
    switch (outcome.kind) {
        case ServiceOutcome::Kind::Hang:
            return;
        case ServiceOutcome::Kind::Failure:
            // The task gets its own copy of the product, because the local one is gone by the time
            // the delay is over.
            if (outcome.reason == kPendingReason) Post(outcome.delay, [this, p = *product] { BeginPending(p); });
            else Fail(*product, PurchaseFailureFromScenario(outcome.reason, StorePurchaseFailure::Unknown), outcome.delay);
            return;
        case ServiceOutcome::Kind::Success:
        case ServiceOutcome::Kind::Slow:
            // With no delay, ProcessPurchase reaches the listener before InitiatePurchase returns,
            // so the caller must be ready for that.
            if (outcome.delay <= 0) Approve(*product);  // settled inside the request, on this thread
            else Post(outcome.delay, [this, p = *product] { Approve(p); });
            return;
    }
}

void StoreStandIn::AskOnSheet(const StoreProduct& product) {
    const StoreProductMetadata& m = product.metadata;
    std::string title = m.localizedTitle.empty() ? product.definition.id : m.localizedTitle;
    // Both answers are posted with a delay, so the listener is not called from inside the button's
    // tap. The callback captures this store, which must outlive the sheet.
    StoreSheet::Show(title, m.localizedPriceString.empty() ? "..." : m.localizedPriceString, [this, product](bool buy) {
        if (buy) Post(kSheetAnswerDelay, [this, product] { Approve(product); });
        else Fail(product, StorePurchaseFailure::UserCancelled, kSheetAnswerDelay);
    });
}

void StoreStandIn::Approve(const StoreProduct& product) {
    std::string transaction;
    {
        std::lock_guard lock(mutex_);
        bool own = product.definition.type == StoreProductType::NonConsumable;
        // Recorded before the listener is told, so a purchase interrupted before it is finished is
        // among the open transactions at the next start.
        transaction = ledger_.Begin(product.definition.storeSpecificId, StoreLedger::State::Approved, own);
    }
    listener_->ProcessPurchase({product, transaction, false});
}

void StoreStandIn::BeginPending(const StoreProduct& product) {
    std::string transaction;
    {
        std::lock_guard lock(mutex_);
        // Ownership is withheld while payment is undecided. Resolve grants it on approval, so
        // until then Owns does not count this purchase.
        transaction = ledger_.Begin(product.definition.storeSpecificId, StoreLedger::State::Pending, false);
    }
    Resolve(product, transaction);
}

void StoreStandIn::Resolve(const StoreProduct& product, const std::string& transaction) {
    ServiceOutcome outcome = Take(kResolve);
    if (outcome.kind == ServiceOutcome::Kind::Hang) return;  // still pending at the next start
    if (outcome.kind == ServiceOutcome::Kind::Failure) {
        StorePurchaseFailure reason = PurchaseFailureFromScenario(outcome.reason, StorePurchaseFailure::PaymentDeclined);
        // The ledger changes inside the delayed task, not now. If the program ends during the
        // delay, the transaction is still pending and is resolved again at the next start.
        Post(outcome.delay, [this, product, transaction, reason] {
            {
                std::lock_guard lock(mutex_);
                ledger_.Decline(transaction);
            }
            listener_->OnPurchaseFailed(product, reason);
        });
        return;
    }
    Post(outcome.delay, [this, product, transaction] {
        {
            std::lock_guard lock(mutex_);
            ledger_.Approve(transaction, product.definition.type == StoreProductType::NonConsumable);
        }
        listener_->ProcessPurchase({product, transaction, false});
    });
}

void StoreStandIn::Fail(const StoreProduct& product, StorePurchaseFailure reason, double delay) {
    // Leaves the ledger alone, because its callers refuse a purchase before any transaction has
    // begun. A declined pending purchase goes through Resolve instead.
    Post(delay, [this, product, reason] { listener_->OnPurchaseFailed(product, reason); });
}

void StoreStandIn::FinishTransaction(const std::string& transactionId) {
    Answer(
        kFinish,
        [this, transactionId] {
            std::lock_guard lock(mutex_);
            // Only a successful finish closes the entry. The failure path just logs, which leaves
            // the transaction open.
            ledger_.Close(transactionId);
        },
        [transactionId](const std::string& reason) {
            Log::Warning("StoreStandIn - the finish of " + transactionId + " failed (" + reason + "); it comes back at the next start");
        });
}

void StoreStandIn::RestoreTransactions(std::function<void(bool success)> answer) {
    Answer(
        kRestore,
        [this, answer] {
            std::vector<StoreLedger::Owned> owned;
            {
                std::lock_guard lock(mutex_);
                owned = ledger_.OwnedProducts();
            }
            // Deliveries reuse the recorded transaction ids and come before the final answer. An
            // owned product that is no longer stocked is skipped silently: with three owned and
            // one of them unstocked, the listener gets two purchases and then the answer is true.
            for (const StoreLedger::Owned& o : owned)
                if (std::optional<StoreProduct> product = WithStoreId(o.product)) listener_->ProcessPurchase({*product, o.transaction, true});
            answer(true);
        },
        [answer](const std::string&) { answer(false); });
}

StoreLedger StoreStandIn::Ledger() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock, so the caller gets a consistent snapshot that later answers
    // do not change.
    return ledger_;
}

}  // namespace engine
