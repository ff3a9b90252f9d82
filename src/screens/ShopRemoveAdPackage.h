#pragma once
// The remove-ads cell: its price and, where the layout gives it a coin text, the special
// offer's bonus coins. A tap buys remove ads; a cell selling the special offer then flies
// the bonus coins in, granting them. A checked cell hides once ads are removed; otherwise
// a plain cell hides while remove ads is the special offer of the moment, and a cell
// selling the offer shows only then.
#include "screens/ShopOfferablePackage.h"

class ShopRemoveAdPackage : public ShopOfferablePackage {
public:
    engine::Ref<engine::Text> m_TextCoin;  // optional

    void Awake() override;
    void OnClick() override;

protected:
    bool TryGetLocalizePrice(std::string& price) const override;
    bool ShouldShow() const override;
};
