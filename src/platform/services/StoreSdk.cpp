/*
 * Translates the store's failure reasons to and from their names, and filters the game's catalogue
 * into the product list that Initialize is given.
 */
#include "platform/services/StoreSdk.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

// One table serves both directions. A new reason needs a row and a larger array size; without a
// row its name comes out as "Unknown".
constexpr std::array<std::pair<StorePurchaseFailure, const char*>, 8> kPurchaseFailureNames = {{
    {StorePurchaseFailure::PurchasingUnavailable, "PurchasingUnavailable"},
    {StorePurchaseFailure::ExistingPurchasePending, "ExistingPurchasePending"},
    {StorePurchaseFailure::ProductUnavailable, "ProductUnavailable"},
    {StorePurchaseFailure::SignatureInvalid, "SignatureInvalid"},
    {StorePurchaseFailure::UserCancelled, "UserCancelled"},
    {StorePurchaseFailure::PaymentDeclined, "PaymentDeclined"},
    {StorePurchaseFailure::DuplicateTransaction, "DuplicateTransaction"},
    {StorePurchaseFailure::Unknown, "Unknown"},
}};

}  // namespace

const char* StoreInitFailureName(StoreInitFailure reason) {
    switch (reason) {
        case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum.
    return "PurchasingUnavailable";
}

const char* StorePurchaseFailureName(StorePurchaseFailure reason) {
    for (const auto& [value, name] : kPurchaseFailureNames)
        if (value == reason) return name;
    return "Unknown";
}

// The match is exact, including case. "Unknown" is itself a listed name and gives that reason, not
// nullopt.
std::optional<StorePurchaseFailure> StorePurchaseFailureFromName(std::string_view name) {
    for (const auto& [value, text] : kPurchaseFailureNames)
        if (name == text) return value;
    return std::nullopt;
}

bool StoreCatalog::IsValid(const StoreCatalogItem& item) const {
    if (item.id.empty()) return false;
    auto first = std::find_if(items.begin(), items.end(), [&](const StoreCatalogItem& i) { return i.id == item.id; });
    // Compares addresses, so the item must be the element inside items; a copy is not valid. Of
    // the ids a, b, a, the first two pass and the last fails.
    return first != items.end() && &*first == &item;
}

// Copies the items, so later changes to the catalogue do not reach the configuration.
StoreConfiguration StoreConfiguration::FromCatalog(const StoreCatalog& catalog) {
    StoreConfiguration configuration;
    for (const StoreCatalogItem& item : catalog.items)
        if (catalog.IsValid(item)) configuration.products.push_back(item);
    return configuration;
}

}  // namespace engine
