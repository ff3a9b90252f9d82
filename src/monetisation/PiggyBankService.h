#pragma once
// The piggy bank, a service: every level cleared with 15 stars or more drops 50 coins
// into it, up to 600; from 300 on the player can break it open with a one-off purchase
// ("Piggy Bank", consumable) and gets every saved coin. It keeps the saved amount
// ("UserData.PiggyBank.Coin" in the synchronised save), declares the product and takes
// its "PiggyBank" payout. The drop popup, the bank's popup and the main menu read it; the
// game screen and the home reach it through their hooks, which it fills when it joins.
#include <string>

#include "economy/GLevelLoopHooks.h"
#include "economy/GPayout.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "monetisation/GProduct.h"

class PiggyBankService : public GSingleton<PiggyBankService>,
                         public IInitialize,
                         public ISaveData,
                         public IIAPHandler,
                         public IPayoutHandler,
                         public IPiggyBankHook {
public:
    static constexpr const char* PAYOUT_TYPE = "PiggyBank";

    ~PiggyBankService() override;

    int Coin() const { return m_Coin; }
    void SetCoin(int coin);
    bool IsBuyable() const;
    // 0 below the buyable amount, 1 from there, 2 when full: the look the screens show.
    int FillState() const { return FillState(m_Coin); }
    static int FillState(int coin);

    // Adds up to what the bank still holds; returns the amount actually added.
    int AddCoin(int value);
    // Moves every saved coin into the "Coin" currency and empties the bank.
    void ConsumeCoin();

    void OnInitialize() override;
    // The drop popup opens after every clear that qualifies, a full bank included.
    bool CanReceive() const override { return true; }
    GProduct GetProduct() override;
    bool ProcessPayout(const std::string& type, double quantity, const std::string& data) override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

    // A failed or cancelled purchase runs nothing (the purchase manager shows it).
    void Buy(Action success);
    bool TryGetLocalizePrice(std::string& price) const;

private:
    int m_Coin = 0;
};
