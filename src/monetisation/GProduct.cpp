/*
 * Fills a store catalogue item through chained calls that return the same product, and a product
 * without an item goes through the whole chain unchanged.
 */
#include "monetisation/GProduct.h"

#include <algorithm>

namespace {
constexpr const char* kAppleStore = "AppleAppStore";
constexpr const char* kGoogleStore = "GooglePlay";
}  // namespace

GProduct& GProduct::SetAsConsumable() {
    if (Product) Product->type = engine::StoreProductType::Consumable;
    return *this;
}

GProduct& GProduct::SetAsNonConsume() {
    if (Product) Product->type = engine::StoreProductType::NonConsumable;
    return *this;
}

GProduct& GProduct::SetAppleId(const std::string& id) { return SetStoreId(kAppleStore, id); }
GProduct& GProduct::SetGoogleId(const std::string& id) { return SetStoreId(kGoogleStore, id); }

// Keeps one id per store: a second SetGoogleId overwrites the first one's entry, where AddPayout
// appends on every call, so declaring the same payout twice lists it twice.
GProduct& GProduct::SetStoreId(const char* store, const std::string& id) {
    if (!Product) return *this;
    auto& ids = Product->storeIds;
    auto it = std::find_if(ids.begin(), ids.end(), [&](const auto& entry) { return entry.first == store; });
    if (it != ids.end()) it->second = id;
    else ids.emplace_back(store, id);
    return *this;
}

GProduct& GProduct::AddPayout(const std::optional<GPayout>& payout) {
    if (!payout) return *this;
    return AddPayout(payout->Type, payout->Quantity, payout->Data);
}

// The caller's type string travels as the subtype, which leaves Other as the store's type for
// payouts of every kind.
GProduct& GProduct::AddPayout(const std::string& type, double quantity, const std::string& data) {
    if (Product) Product->payouts.push_back({engine::StorePayoutType::Other, type, quantity, data});
    return *this;
}
