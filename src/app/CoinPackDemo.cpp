/*
 * Declares a consumable purchase that pays out coins; GIAP and GCurrencyManager must both have an
 * instance before GetProduct is called.
 */
#include "app/CoinPackDemo.h"

#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"

GProduct CoinPackDemo::GetProduct() {
    return GIAP::Instance()
        ->CreateProduct(kId)
        .SetAppleId(kAppleId)
        .SetGoogleId(kGoogleId)
        .SetAsConsumable()
        .AddPayout(GCurrencyManager::Instance()->AddPayout(GameDefine::CURRENCY_NAME_COIN, kAmount));
}
