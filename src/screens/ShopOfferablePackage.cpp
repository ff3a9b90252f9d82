/*
 * Common logic of a cell that sells an offer: it fills in the price on enable and asks the
 * subclass's ShouldShow whether to stay visible.
 */
#include "screens/ShopOfferablePackage.h"

#include "platform/GameObject.h"
#include "ui/GButton.h"

void ShopOfferablePackage::Awake() {
    if (m_Button) m_Button->onClick().Add([this] { OnClick(); });
}

void ShopOfferablePackage::OnEnable() {
    ShowPrice(m_TextPrice.Get(), m_GetPriceSuccess, [this](std::string& price) { return TryGetLocalizePrice(price); });
}

void ShopOfferablePackage::RefreshActive() {
    if (m_CheckRefreshActive) gameObject()->SetActive(ShouldShow());
}

std::function<void()> ShopOfferablePackage::OnSuccess() {
    engine::Ref<ShopOfferablePackage> self(this);
    return [self] {
        if (ShopOfferablePackage* cell = self.Get()) cell->OnBuySuccess();
    };
}

void ShopOfferablePackage::OnBuySuccess() {
    // Visibility is settled before the event, so listeners find the cell already updated.
    RefreshActive();
    m_OnBuySuccessEvent();
}
