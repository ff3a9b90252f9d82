#include "screens/ShopRemoveAdPackage.h"

#include <string>

#include "framework/GameDefine.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/GButton.h"

namespace {

bool RemoveAdIsTheOffer() {
    SpecialOfferService* offers = SpecialOfferService::Instance();
    const SpecialOfferService::DataClass* offer = offers ? offers->CurrentData() : nullptr;
    return offer && offer->Id == RemoveAdPackage::Instance()->Id;
}

}  // namespace

void ShopRemoveAdPackage::Awake() {
    if (m_TextCoin) m_TextCoin->SetText(std::to_string(GameDefine::SPECIAL_OFFER_COIN));
    if (m_Button) m_Button->onClick().Add([this] { OnClick(); });
}

void ShopRemoveAdPackage::OnEnable() {
    ShowPrice(m_TextPrice.Get(), m_GetPriceSuccess,
              [](std::string& price) { return RemoveAdPackage::Instance()->TryGetLocalizePrice(price); });
}

void ShopRemoveAdPackage::OnActive() { RefreshActive(); }

bool ShopRemoveAdPackage::ShouldShow() const {
    if (RemoveAdPackage::Instance()->IsRemove()) return false;
    return RemoveAdIsTheOffer() == m_IsSpecialOffer;
}

void ShopRemoveAdPackage::RefreshActive() {
    if (m_CheckRefreshActive) gameObject()->SetActive(ShouldShow());
}

void ShopRemoveAdPackage::OnClick() {
    engine::Ref<ShopRemoveAdPackage> self(this);
    auto success = [self] {
        if (ShopRemoveAdPackage* cell = self.Get()) cell->OnBuySuccess();
    };
    // The offer's purchase brings the bonus coins with it; the plain one only removes ads.
    if (m_IsSpecialOffer) SpecialOfferService::Instance()->BuyRemoveAdOffer(transform(), success);
    else RemoveAdPackage::Instance()->Buy(success, {});
}

void ShopRemoveAdPackage::OnBuySuccess() {
    RefreshActive();
    m_OnBuySuccessEvent();
}
