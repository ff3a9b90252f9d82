#pragma once
// The daily VIP reward, a service: 50 coins and 5 hints once per 24 hours. The home
// offers its popup on entry while it is claimable.
#include "economy/DailyDate.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"

class VipDailyRewardService : public GSingleton<VipDailyRewardService>, public IInitialize, public ISaveData {
public:
    ~VipDailyRewardService() override;

    const DailyDate& Date() const { return m_Date; }

    // More than 24 hours since the last claim, or never claimed. A claim date ahead of
    // the clock is first brought back to now.
    bool IsDailyRewardClaimable();
    // Adds the coins and hints; false, with nothing changed, when not claimable.
    bool ClaimDailyReward();

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    // Also answers the home's automatic popups from here on.
    void OnInitialize() override;

private:
    DailyDate m_Date;
};
