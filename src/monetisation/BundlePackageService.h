#pragma once
// The seven bundles of coins and hints the shop sells, two of them limited to one
// purchase. Each BundlePackage is a consumable product source paying, in order, a
// "BundlePackage" payout naming itself, its coins and its hints; the currencies take
// their payouts themselves and the service, a payout handler, keeps the count of
// purchases a limited bundle has left ("UserData.BundlePackage.{Id}.Limit" in the
// synchronised save, absent meaning the full limit).
#include <array>
#include <string>

#include "economy/GPayout.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "monetisation/GProduct.h"

// The index into the bundle table.
enum class TypeOfBundlePackage {
    NoviceBundle = 0,
    MasterBundle,
    SuperBundle,
    MegaBundle,
    GiantBundle,
    LegendaryBundle,
    SpecialBundle,
};

class BundlePackage : public IIAPHandler {
public:
    BundlePackage(std::string id, std::string appleId, std::string googleId, int coin, int hint, int limit);

    std::string Id;
    std::string AppleId;
    std::string GoogleId;
    int Coin = 0;
    int Hint = 0;
    // Purchases allowed; 0 or less is without limit.
    int Limit = 0;
    // "UserData.BundlePackage.{Id}.Limit", made once: the screens' refresh asks often.
    std::string LimitKey;

    bool IsUnlimited() const { return Limit <= 0; }
    GProduct GetProduct() override;
};

class BundlePackageService : public GSingleton<BundlePackageService>, public IInitialize, public IPayoutHandler {
public:
    static constexpr const char* PAYOUT_TYPE = "BundlePackage";
    static constexpr size_t kCount = 7;

    BundlePackageService();
    ~BundlePackageService() override;

    void OnInitialize() override;

    const BundlePackage& Get(TypeOfBundlePackage type) const;
    // The bundle of that Id, or null.
    const BundlePackage* Get(const std::string& id) const;
    bool IsBuyable(TypeOfBundlePackage type) const { return IsBuyable(Get(type)); }
    bool IsBuyable(const BundlePackage& bundle) const;
    // Purchases the bundle has left: its stored count, the full Limit when none is stored.
    int Remaining(const BundlePackage& bundle) const;
    bool TryGetLocalizePrice(TypeOfBundlePackage type, std::string& price) const;
    // A failed or cancelled purchase runs nothing (the purchase manager shows it).
    void Buy(TypeOfBundlePackage type, Action success);

    // A delivered bundle uses up one of its purchases; the count stops at 0.
    bool ProcessPayout(const std::string& type, double quantity, const std::string& data) override;

private:
    std::array<BundlePackage, kCount> m_BundlePackageList;
};
