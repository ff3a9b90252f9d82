#pragma once
// The remove-ads product, a service: declares the non-consumable "Remove Ads" to the
// purchase manager, receives its "RemoveAd" payout and keeps the flag that it was bought
// ("UserData.IAP.RemoveAd" in the synchronised save file, read there each time it is
// asked), and is a source of the advertisements' removal.
#include <string>

#include "economy/GPayout.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "monetisation/GProduct.h"
#include "monetisation/IRemoveAd.h"

class RemoveAdPackage : public GSingleton<RemoveAdPackage>,
                        public IInitialize,
                        public IIAPHandler,
                        public IPayoutHandler,
                        public IRemoveAd {
public:
    std::string Id;

    RemoveAdPackage();

    bool IsActive() const;

    void OnInitialize() override;
    GProduct GetProduct() override;
    bool ProcessPayout(const std::string& type, double quantity, const std::string& data) override;
    bool IsRemove() override { return IsActive(); }

    void Buy(Action success, Action fail);
    // The store's price text and true, or "..." and false while the store has no price for it.
    bool TryGetLocalizePrice(std::string& price) const;
    std::string GetLocalizePrice() const;
};
