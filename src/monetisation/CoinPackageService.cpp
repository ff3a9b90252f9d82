/*
 * Offers the coin packs for sale as consumable products. OnInitialize registers the packs with the
 * purchase manager as product sources; Buy and TryGetLocalizePrice afterwards name a pack to it by
 * Id. The service keeps no count of purchases and handles no payout itself, as the coin payout is
 * made by the currency manager.
 */
#include "monetisation/CoinPackageService.h"

#include <utility>

#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"

namespace {

static_assert(GameDefine::COIN_PACKAGE_DATA.size() == CoinPackageService::kCount);

CoinPackage Pack(size_t i) {
    const GameDefine::CoinPackageData& d = GameDefine::COIN_PACKAGE_DATA[i];
    return CoinPackage(d.Id, d.AppleId, d.GoogleId, d.Amount);
}

}  // namespace

CoinPackage::CoinPackage(std::string id, std::string appleId, std::string googleId, int amount)
    : Id(std::move(id)), AppleId(std::move(appleId)), GoogleId(std::move(googleId)), Amount(amount) {}

GProduct CoinPackage::GetProduct() {
    return GIAP::Instance()
        ->CreateProduct(Id)
        .SetAppleId(AppleId)
        .SetGoogleId(GoogleId)
        .SetAsConsumable()
        .AddPayout(GCurrencyManager::Instance()->AddPayout(GameDefine::CURRENCY_NAME_COIN, Amount));
}

CoinPackageService::CoinPackageService() : m_CoinPackageList{Pack(0), Pack(1), Pack(2), Pack(3), Pack(4), Pack(5)} {}

void CoinPackageService::OnInitialize() {
    // The pointers stay good because the array is a member of fixed size.
    for (CoinPackage& pack : m_CoinPackageList) GIAP::Instance()->Add(&pack);
}

// at() throws for a value outside the table instead of reading past it.
const CoinPackage& CoinPackageService::Get(TypeOfCoinPackage type) const { return m_CoinPackageList.at(static_cast<size_t>(type)); }

bool CoinPackageService::TryGetLocalizePrice(TypeOfCoinPackage type, std::string& price) const {
    return GIAP::Instance()->TryGetLocalizePrice(Get(type).Id, price);
}

void CoinPackageService::Buy(TypeOfCoinPackage type, Action success) {
    GIAP::Instance()->PurchaseProduct(Get(type).Id, std::move(success), {});
}
