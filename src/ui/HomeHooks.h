#pragma once
// What the home screen asks of services that come with later work: the daily and VIP
// rewards, the special offers, the piggy bank, the rating request and the player's
// profile (the star chest answers through GLevelLoopHooks, as it does the game screen). Declared in the screen kit, which every subsystem can reach; each
// service fills its hooks when it starts. An empty hook means the service is not there,
// and the home takes it as having nothing to show.
#include <functional>

struct HomeHooks {
    static inline std::function<bool()> DailyVipRewardClaimable;
    // Whether the player has rated the game already.
    static inline std::function<bool()> IsRate;
    static inline std::function<bool()> DailyRewardHasClaimReward;
    // Some special offer can be bought ("SpecialOffer" has something to sell).
    static inline std::function<bool()> HasSpecialOffer;
    // The special bundle can still be bought ("SpecialOffer2" has something to sell).
    static inline std::function<bool()> SpecialBundleIsBuyable;
    static inline std::function<bool()> PiggyBankIsBuyable;
    static inline std::function<void()> UserServiceRefresh;

    // Empties every hook (tests).
    static void Reset() {
        DailyVipRewardClaimable = IsRate = DailyRewardHasClaimReward = HasSpecialOffer = SpecialBundleIsBuyable =
            PiggyBankIsBuyable = nullptr;
        UserServiceRefresh = nullptr;
    }
};
