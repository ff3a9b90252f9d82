/*
 * Sells the removal of ads and remembers the purchase as a flag in the synchronised save. The
 * class keeps no copy of that flag: IsActive reads the save on every call, and ProcessPayout
 * writes it. OnInitialize registers the object as product source, payout handler and remove-ad
 * source, so GAdvertisement has to be told when the answer changes.
 */
#include "monetisation/RemoveAdPackage.h"

#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"

RemoveAdPackage::RemoveAdPackage() : Id(GameDefine::PRODUCT_ID_REMOVE_AD) {}

bool RemoveAdPackage::IsActive() const {
    GSaveGameManager* store = GSaveGameManager::Instance();
    // With no save manager or no synchronised save the answer is false, so ads stay on.
    ISaveHandler* save = store ? store->SyncSave() : nullptr;
    // The key is named as a count but holds a bool; the type must match the one ProcessPayout
    // saves.
    return save && save->Load(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false);
}

void RemoveAdPackage::OnInitialize() {
    GIAP* iap = GIAP::Instance();
    iap->Add(static_cast<IIAPHandler*>(this));
    iap->Add(static_cast<IPayoutHandler*>(this));
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->Add(static_cast<IRemoveAd*>(this));
}

GProduct RemoveAdPackage::GetProduct() {
    return GIAP::Instance()
        ->CreateProduct(Id)
        .SetAppleId(GameDefine::PRODUCT_ID_REMOVE_AD_APPLE)
        .SetGoogleId(GameDefine::PRODUCT_ID_REMOVE_AD_GOOGLE)
        .AddPayout(GTemplateDefine::PAYOUT_TYPE_REMOVE_AD, 1, "")
        .SetAsNonConsume();
}

bool RemoveAdPackage::ProcessPayout(const std::string& type, double, const std::string&) {
    if (type != GTemplateDefine::PAYOUT_TYPE_REMOVE_AD) return false;
    // Stored before UpdateRemove, since the sources' answers are read from this flag; the other
    // way round the old answer would still stand.
    GSaveGameManager::Instance()->SyncSave()->Save(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, true);
    // The banner goes in the same frame.
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->UpdateRemove();
    return true;
}

void RemoveAdPackage::Buy(Action success, Action fail) { GIAP::Instance()->PurchaseProduct(Id, std::move(success), std::move(fail)); }

bool RemoveAdPackage::TryGetLocalizePrice(std::string& price) const { return GIAP::Instance()->TryGetLocalizePrice(Id, price); }

std::string RemoveAdPackage::GetLocalizePrice() const {
    std::string price;
    // The success result is dropped, so a caller that must tell a missing price apart should use
    // TryGetLocalizePrice.
    TryGetLocalizePrice(price);
    return price;
}
