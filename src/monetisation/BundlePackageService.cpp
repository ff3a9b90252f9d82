/*
 * Turns the rows of the bundle table into store products and counts down the purchases a limited
 * bundle has left. OnInitialize hands the bundles to the purchase manager as product sources and
 * the service as a payout handler. Buy then asks for a product by Id, and its delivery comes back
 * through ProcessPayout, which lowers the stored count. Remaining and IsBuyable read that same
 * count.
 */
#include "monetisation/BundlePackageService.h"

#include <algorithm>
#include <utility>

#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GStringExtension.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "ui/HomeHooks.h"

namespace {

// The constructor lists the rows by hand, so a longer table must stop the build instead of losing
// its last row.
static_assert(GameDefine::BUNDLE_PACKAGE_DATA.size() == BundlePackageService::kCount);

BundlePackage Bundle(size_t i) {
    const GameDefine::BundlePackageData& d = GameDefine::BUNDLE_PACKAGE_DATA[i];
    return BundlePackage(d.Id, d.AppleId, d.GoogleId, d.Coin, d.Hint, d.Limit);
}

ISaveHandler* SyncSave() {
    GSaveGameManager* store = GSaveGameManager::Instance();
    return store ? store->SyncSave() : nullptr;
}

}  // namespace

// LimitKey reads the member Id, not the moved-from parameter; this works because Id is declared
// before LimitKey.
BundlePackage::BundlePackage(std::string id, std::string appleId, std::string googleId, int coin, int hint, int limit)
    : Id(std::move(id)),
      AppleId(std::move(appleId)),
      GoogleId(std::move(googleId)),
      Coin(coin),
      Hint(hint),
      Limit(limit),
      LimitKey(GStringExtension::Format(GameDefine::USER_DATA_KEY_BUNDLE_PACKAGE_LIMIT, {Id})) {}

// The bundle's own payout carries Id as its data, which is how ProcessPayout finds the bundle
// again.
GProduct BundlePackage::GetProduct() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    return GIAP::Instance()
        ->CreateProduct(Id)
        .SetAppleId(AppleId)
        .SetGoogleId(GoogleId)
        .SetAsConsumable()
        .AddPayout(BundlePackageService::PAYOUT_TYPE, 1, Id)
        .AddPayout(currencies->AddPayout(GameDefine::CURRENCY_NAME_COIN, Coin))
        .AddPayout(currencies->AddPayout(GameDefine::CURRENCY_NAME_HINT, Hint));
}

BundlePackageService::BundlePackageService()
    : m_BundlePackageList{Bundle(0), Bundle(1), Bundle(2), Bundle(3), Bundle(4), Bundle(5), Bundle(6)} {}

void BundlePackageService::OnInitialize() {
    GIAP* iap = GIAP::Instance();
    // These pointers lead into a member array of fixed size, so they hold as long as the service
    // lives.
    for (BundlePackage& bundle : m_BundlePackageList) iap->Add(static_cast<IIAPHandler*>(&bundle));
    iap->Add(static_cast<IPayoutHandler*>(this));
    HomeHooks::SpecialBundleIsBuyable = [this] { return IsBuyable(TypeOfBundlePackage::SpecialBundle); };
}

// The hook captures this service, so it must not outlive it.
BundlePackageService::~BundlePackageService() { HomeHooks::SpecialBundleIsBuyable = nullptr; }

const BundlePackage& BundlePackageService::Get(TypeOfBundlePackage type) const {
    return m_BundlePackageList.at(static_cast<size_t>(type));
}

const BundlePackage* BundlePackageService::Get(const std::string& id) const {
    auto it = std::find_if(m_BundlePackageList.begin(), m_BundlePackageList.end(), [&](const BundlePackage& b) { return b.Id == id; });
    return it == m_BundlePackageList.end() ? nullptr : &*it;
}

// With Limit 1 and nothing stored this gives 1, so the bundle is buyable; the first delivery
// stores max(1 - 1, 0) = 0 and it no longer is.
int BundlePackageService::Remaining(const BundlePackage& bundle) const {
    ISaveHandler* save = SyncSave();
    return save ? save->Load(bundle.LimitKey, bundle.Limit) : bundle.Limit;
}

bool BundlePackageService::IsBuyable(const BundlePackage& bundle) const { return bundle.IsUnlimited() || Remaining(bundle) > 0; }

bool BundlePackageService::TryGetLocalizePrice(TypeOfBundlePackage type, std::string& price) const {
    return GIAP::Instance()->TryGetLocalizePrice(Get(type).Id, price);
}

void BundlePackageService::Buy(TypeOfBundlePackage type, Action success) {
    GIAP::Instance()->PurchaseProduct(Get(type).Id, std::move(success), {});
}

bool BundlePackageService::ProcessPayout(const std::string& type, double, const std::string& data) {
    if (type != PAYOUT_TYPE) return false;
    const BundlePackage* bundle = Get(data);
    if (!bundle) return false;
    // Without a limit there is nothing to count, but the payout is still claimed as handled.
    if (bundle->IsUnlimited()) return true;
    // A delivery that comes after the last purchase allowed (restored, or bought on
    // another install) is still granted, but the count never goes below 0.
    SyncSave()->Save(bundle->LimitKey, std::max(Remaining(*bundle) - 1, 0));
    return true;
}
