#pragma once
// The game's constants that the server may change (see GBaseRemoteData.h), part of the
// constants table GameDefine. C++ cannot walk a table's fields, so REMOTE_CONSTANTS lists
// them, in declaration order; the bootstrap registers what it lists. A new remote
// constant is declared here and added to that list.
#include <array>

#include "analytics/GBaseRemoteData.h"

namespace GameDefine {

// Seconds of play after which going on to the next level offers an interstitial. Kept
// within a day: anything else (a negative value, say) gives the default.
inline GIntRemoteData INTERSTITIAL_INTERVAL_SHOW_NEXT_GAME{"InterstitialIntervalShowNextGame", 240, 0, 86400};
inline GBoolRemoteData INTERSTITIAL_DISABLE_REWARD_COUNT{"InterstitialDisableRewardCount", true};
// Levels played (counted once the star condition holds) after which an interstitial is offered.
inline GIntRemoteData NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL{"NumberOfGameToShowInterstitial", 3};
// The level count applies only while the player has more stars than this.
inline GIntRemoteData NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL_STAR_CONDITION{"NumberOfGameToShowInterstitialStarCondition", 10};

inline constexpr std::array<GBaseRemoteData*, 4> REMOTE_CONSTANTS = {
    &INTERSTITIAL_INTERVAL_SHOW_NEXT_GAME,
    &INTERSTITIAL_DISABLE_REWARD_COUNT,
    &NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL,
    &NUMBER_OF_GAME_TO_SHOW_INTERSTITIAL_STAR_CONDITION,
};

}  // namespace GameDefine
