#pragma once
// The arguments of the three popups the pack page opens: buying a locked pack with
// coins, taking a finished pack's reward, and the announcement of a newly opened pack.
// Each names the pack by its position in the catalogue and carries the page's answer
// to the popup's outcome, which the popup calls once per opening.
#include <cstdint>
#include <functional>

#include "framework/GActionExtension.h"

namespace puzzle {

struct BuyPackageData {
    int32_t PackageIndex = 0;
    // Runs after the coins were taken and the popup has closed.
    Action OnBuySuccess;
};

struct PackageRewardData {
    int32_t PackageDataIndex = 0;
    // The reward's multiplier: 1 plain, 5 with the multiplied-reward control.
    std::function<void(int32_t)> Callback;
};

struct PackageUnlockData {
    int32_t PackageDataIndex = 0;
    // Whether the player wants to play the new pack now.
    std::function<void(bool)> Callback;
};

}  // namespace puzzle
