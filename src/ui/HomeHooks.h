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
    // The special offers' service is there ("SpecialOffer" and "SpecialOffer2" can open).
    static inline std::function<bool()> HasSpecialOffer;
    static inline std::function<bool()> PiggyBankIsBuyable;
    static inline std::function<void()> UserServiceRefresh;

    // Empties every hook (tests).
    static void Reset() {
        DailyVipRewardClaimable = IsRate = DailyRewardHasClaimReward = HasSpecialOffer =
            PiggyBankIsBuyable = nullptr;
        UserServiceRefresh = nullptr;
    }
};
