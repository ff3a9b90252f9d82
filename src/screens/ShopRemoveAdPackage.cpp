/*
 * Sells remove ads through one of two purchase paths, chosen by m_IsSpecialOffer, which also
 * decides when a checked cell is visible.
 */
#include "screens/ShopRemoveAdPackage.h"

#include <string>

#include "framework/GameDefine.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/Text.h"

namespace {

bool RemoveAdIsTheOffer() {
    SpecialOfferService* offers = SpecialOfferService::Instance();
    const SpecialOfferService::DataClass* offer = offers ? offers->CurrentData() : nullptr;
    // No service or no current offer gives false, which keeps the plain cell shown.
    return offer && offer->Id == RemoveAdPackage::Instance()->Id;
}

}  // namespace

void ShopRemoveAdPackage::Awake() {
    ShopOfferablePackage::Awake();
    if (m_TextCoin) m_TextCoin->SetText(std::to_string(GameDefine::SPECIAL_OFFER_COIN));
}

bool ShopRemoveAdPackage::TryGetLocalizePrice(std::string& price) const {
    return RemoveAdPackage::Instance()->TryGetLocalizePrice(price);
}

bool ShopRemoveAdPackage::ShouldShow() const {
    if (RemoveAdPackage::Instance()->IsRemove()) return false;
    // Equality serves both kinds: true == true shows the offer cell, false == false the plain one,
    // and a mismatch hides either.
    return RemoveAdIsTheOffer() == m_IsSpecialOffer;
}

void ShopRemoveAdPackage::OnClick() {
    // The offer's purchase brings the bonus coins with it; the plain one only removes ads.
    if (m_IsSpecialOffer) SpecialOfferService::Instance()->BuyRemoveAdOffer(transform(), OnSuccess());
    else RemoveAdPackage::Instance()->Buy(OnSuccess(), {});
}
