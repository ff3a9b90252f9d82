#pragma once
// A bundle's cell: its coins, "x" and its hints, and its price. A tap buys the bundle; the
// coins (already in the total) fly from the cell and the hints arrive without a flight.
// A checked cell hides once the bundle can no longer be bought; one selling the special
// offer shows only while the offer of the moment is its bundle.
#include "monetisation/BundlePackageService.h"
#include "screens/ShopOfferablePackage.h"

class ShopBundlePackage : public ShopOfferablePackage {
public:
    TypeOfBundlePackage m_Type = TypeOfBundlePackage::NoviceBundle;
    engine::Ref<engine::Text> m_TextAmount;
    engine::Ref<engine::Text> m_TextHint;

    // The bundle's Id.
    const std::string& Id() const;

    void Awake() override;
    void OnClick() override;

protected:
    bool TryGetLocalizePrice(std::string& price) const override;
    bool ShouldShow() const override;
    void OnBuySuccess() override;
};
