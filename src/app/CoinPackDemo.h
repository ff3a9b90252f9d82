#pragma once
// Until the shop's coin packs arrive, the one product the scripted player and a tester can
// buy: "Coin 3", 1000 coins, declared to the purchase manager as the shop will declare it.
#include "monetisation/GProduct.h"

class CoinPackDemo : public IIAPHandler {
public:
    static constexpr const char* kId = "Coin 3";
    static constexpr const char* kAppleId = "coin.qmx.pack3";
    static constexpr const char* kGoogleId = "coin.pack3";
    static constexpr int kAmount = 1000;

    GProduct GetProduct() override;
};
