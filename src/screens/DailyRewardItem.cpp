/*
 * Switches a day tile's three look objects so that only the one matching the state is active,
 * skipping unset ones.
 */
#include "screens/DailyRewardItem.h"

#include "platform/GameObject.h"

void DailyRewardItem::SetState(eState state) {
    if (Claimed) Claimed->SetActive(state == eState::Claimed);
    if (NotClaimed) NotClaimed->SetActive(state == eState::NotClaimed);
    if (Claiming) Claiming->SetActive(state == eState::Claiming);
}
