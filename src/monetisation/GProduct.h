#pragma once
// A product as the game declares it to the purchase manager: its generic id (the one the
// game uses everywhere) and the store catalogue item behind it, filled through chained
// builder calls:
//
//   GIAP::Instance()->CreateProduct("Coin 3").SetAsConsumable().SetGoogleId("coin.pack3")
//       .AddPayout(coin->AddPayout(1000));
//
// The services that sell something are product sources (IIAPHandler); a pre-registration
// hook (IPreProgressProduct) sees every product before the store does.
#include <optional>
#include <string>

#include "economy/GPayout.h"
#include "platform/services/StoreSdk.h"

class GProduct {
public:
    GProduct() = default;
    // item belongs to the purchase manager's catalogue, which outlives every product.
    GProduct(std::string id, engine::StoreCatalogItem* item) : Id(std::move(id)), Product(item) {}

    std::string Id;
    engine::StoreCatalogItem* Product = nullptr;

    GProduct& SetAsConsumable();
    GProduct& SetAsNonConsume();
    GProduct& SetAppleId(const std::string& id);
    GProduct& SetGoogleId(const std::string& id);
    // A missing payout adds nothing.
    GProduct& AddPayout(const std::optional<GPayout>& payout);
    // type goes into the store payout's subtype; the store's own payout type stays at its default.
    GProduct& AddPayout(const std::string& type, double quantity, const std::string& data);

private:
    GProduct& SetStoreId(const char* store, const std::string& id);
};

class IIAPHandler {
public:
    virtual ~IIAPHandler() = default;
    virtual GProduct GetProduct() = 0;
};

class IPreProgressProduct {
public:
    virtual ~IPreProgressProduct() = default;
    virtual void PreProgress(GProduct product) = 0;
};
