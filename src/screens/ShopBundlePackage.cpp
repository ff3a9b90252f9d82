/*
 * Shows and sells one bundle by looking it up in the bundle service under m_Type. The two amounts
 * are written once at wake, while price, visibility and purchase are asked of the service when
 * needed. m_Type and the texts therefore have to be set before Awake, and the service has to exist
 * by then.
 */
#include "screens/ShopBundlePackage.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/Text.h"

namespace {
BundlePackageService* Bundles() { return BundlePackageService::Instance(); }
}  // namespace

const std::string& ShopBundlePackage::Id() const { return Bundles()->Get(m_Type).Id; }

void ShopBundlePackage::Awake() {
    ShopOfferablePackage::Awake();
    const BundlePackage& bundle = Bundles()->Get(m_Type);
    if (m_TextAmount) m_TextAmount->SetText(std::to_string(bundle.Coin));
    if (m_TextHint) m_TextHint->SetText("x" + std::to_string(bundle.Hint));
}

bool ShopBundlePackage::TryGetLocalizePrice(std::string& price) const { return Bundles()->TryGetLocalizePrice(m_Type, price); }

bool ShopBundlePackage::ShouldShow() const {
    if (!Bundles()->IsBuyable(m_Type)) return false;
    if (!m_IsSpecialOffer) return true;
    SpecialOfferService* offers = SpecialOfferService::Instance();
    // No offer service and no current offer both end as null, which hides a special offer's cell
    // rather than showing it without its offer.
    const SpecialOfferService::DataClass* offer = offers ? offers->CurrentData() : nullptr;
    return offer && offer->Id == Id();
}

void ShopBundlePackage::OnClick() { Bundles()->Buy(m_Type, OnSuccess()); }

void ShopBundlePackage::OnBuySuccess() {
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, Bundles()->Get(m_Type).Coin, transform(), "", "",
                                       HapticType::LightImpact, true, {});
    ShopOfferablePackage::OnBuySuccess();
}
