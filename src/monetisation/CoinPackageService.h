#pragma once
// The six coin packs the shop sells. Each CoinPackage is a product source for the
// purchase manager (a consumable paying its Amount of "Coin"); the service declares them
// all in its Initialize phase, before the store starts, and buys and prices them for the
// shop's cells. The coins arrive through the currency's own payout handling.
#include <array>
#include <string>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "monetisation/GProduct.h"

// The index into the coin pack table.
enum class TypeOfCoinPackage { CoinPackage1 = 0, CoinPackage2, CoinPackage3, CoinPackage4, CoinPackage5, CoinPackage6 };

class CoinPackage : public IIAPHandler {
public:
    CoinPackage(std::string id, std::string appleId, std::string googleId, int amount);

    std::string Id;
    std::string AppleId;
    std::string GoogleId;
    int Amount = 0;

    GProduct GetProduct() override;
};

class CoinPackageService : public GSingleton<CoinPackageService>, public IInitialize {
public:
    static constexpr size_t kCount = 6;

    CoinPackageService();

    void OnInitialize() override;

    const CoinPackage& Get(TypeOfCoinPackage type) const;
    bool TryGetLocalizePrice(TypeOfCoinPackage type, std::string& price) const;
    // A failed or cancelled purchase runs nothing (the purchase manager shows it).
    void Buy(TypeOfCoinPackage type, Action success);

private:
    std::array<CoinPackage, kCount> m_CoinPackageList;
};
