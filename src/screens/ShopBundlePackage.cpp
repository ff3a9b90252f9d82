#include "screens/ShopBundlePackage.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "framework/GameDefine.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/GButton.h"

namespace {
BundlePackageService* Bundles() { return BundlePackageService::Instance(); }
}  // namespace

const std::string& ShopBundlePackage::Id() const { return Bundles()->Get(m_Type).Id; }

void ShopBundlePackage::Awake() {
    const BundlePackage& bundle = Bundles()->Get(m_Type);
    if (m_TextAmount) m_TextAmount->SetText(std::to_string(bundle.Coin));
    if (m_TextHint) m_TextHint->SetText("x" + std::to_string(bundle.Hint));
    if (m_Button) m_Button->onClick().Add([this] { OnClick(); });
}

void ShopBundlePackage::OnEnable() {
    ShowPrice(m_TextPrice.Get(), m_GetPriceSuccess,
              [type = m_Type](std::string& price) { return Bundles()->TryGetLocalizePrice(type, price); });
}

void ShopBundlePackage::OnActive() { RefreshActive(); }

bool ShopBundlePackage::ShouldShow() const {
    if (!Bundles()->IsBuyable(m_Type)) return false;
    if (!m_IsSpecialOffer) return true;
    SpecialOfferService* offers = SpecialOfferService::Instance();
    const SpecialOfferService::DataClass* offer = offers ? offers->CurrentData() : nullptr;
    return offer && offer->Id == Id();
}

void ShopBundlePackage::RefreshActive() {
    if (m_CheckRefreshActive) gameObject()->SetActive(ShouldShow());
}

void ShopBundlePackage::OnClick() {
    engine::Ref<ShopBundlePackage> self(this);
    Bundles()->Buy(m_Type, [self] {
        if (ShopBundlePackage* cell = self.Get()) cell->OnBuySuccess();
    });
}

void ShopBundlePackage::OnBuySuccess() {
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, Bundles()->Get(m_Type).Coin, transform(), "", "",
                                       HapticType::LightImpact, true, {});
    RefreshActive();
    m_OnBuySuccessEvent();
}
