/*
 * Shows the reward cycle day by day and pays out the day that is due. Enter clears the claim flag
 * and has ShowDays set the items and both buttons from the service. The plain and the video claim
 * each pass TakeClaim first and then share Claim, which pays, moves the service on and closes the
 * popup.
 */
#include "screens/DailyReward.h"

#include <string>

#include "economy/DailyRewardService.h"
#include "economy/GCurrencyEffect.h"
#include "framework/GStringExtension.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "platform/Text.h"
#include "screens/DailyRewardItem.h"
#include "screens/HeaderPopupAnimation.h"
#include "ui/GAudio.h"
#include "monetisation/GButtonReward.h"
#include "ui/GButton.h"
#include "ui/GScenePopup.h"

DailyReward::DailyReward(Layout layout)
    : Header(layout.Header), Show(std::move(layout.Show)), ButtonClaim(layout.ButtonClaim), ButtonClaimTriple(layout.ButtonClaimTriple) {}

void DailyReward::InitializeView() {
    std::vector<DailyRewardItem*> items;
    GetComponentsInChildren(items, true);
    // An item's day is its position in the search result, so the items must be laid out in day
    // order, starting with day 0.
    for (size_t i = 0; i < items.size(); ++i) {
        DailyRewardItemList.emplace_back(items[i]);
        if (items[i]->Text)
            items[i]->Text->SetText(GStringExtension::Format(GameDefine::FORMAT_DAILY_REWARD_AMOUNT_TEXT,
                                                             {std::to_string(DailyRewardService::DayAmount(static_cast<int>(i)))}));
    }
    screens::HeaderPopupAnimation::Add(*this, Header);
}

void DailyReward::Enter() {
    GState::Enter();
    if (GAudio* audio = GAudio::Instance(); audio && Show) audio->PlaySfx(Show, 1, 1);
    m_Claimed = false;
    ShowDays();
}

void DailyReward::ShowDays() {
    DailyRewardService* service = DailyRewardService::Instance();
    if (!service) return;
    using eState = DailyRewardItem::eState;
    bool due = service->IsNewDay();
    int today = service->Index();
    // Not due: the day last claimed is the one before Index, claimable again unless it was.
    int last = (service->Index() + DailyRewardService::kCycleLength - 1) % DailyRewardService::kCycleLength;
    for (size_t i = 0; i < DailyRewardItemList.size(); ++i) {
        DailyRewardItem* item = DailyRewardItemList[i].Get();
        if (!item) continue;
        int day = static_cast<int>(i);
        // With index 2 due, days 0 and 1 show as claimed, day 2 as claiming and the rest as not
        // claimed.
        if (due) item->SetState(day < today ? eState::Claimed : day == today ? eState::Claiming : eState::NotClaimed);
        else if (day != last) item->SetState(day < last ? eState::Claimed : eState::NotClaimed);
        else item->SetState(service->HasClaimAgain() ? eState::Claimed : eState::Claiming);
    }
    if (ButtonClaim) ButtonClaim->SetInteractable(due);
    // While due, the video button follows whether a video is ready.
    if (ButtonClaimTriple) {
        ButtonClaimTriple->Reward.Interactive = due;
        // Switched off directly as well, so the button does not stay usable from an earlier state.
        if (!due) ButtonClaimTriple->SetInteractable(false);
    }
}

void DailyReward::Back() { GScenePopup::Close(this, "IEHide"); }

// Lets one claim through per opening. The new day is tested again here because a video can end
// long after ShowDays ran; a refusal leaves the flag unset.
bool DailyReward::TakeClaim() {
    DailyRewardService* service = DailyRewardService::Instance();
    if (m_Claimed || !service || !service->IsNewDay()) return false;
    m_Claimed = true;
    return true;
}

void DailyReward::Claim(int multiplier) {
    DailyRewardService* service = DailyRewardService::Instance();
    // The amount is read before ClaimReward, which moves the service past this day; the other way
    // round the next day's amount would be paid. A day worth 50 pays 150 with a multiplier of 3.
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, DailyRewardService::DayAmount(service->Index()) * multiplier,
                                       nullptr, "", "", HapticType::LightImpact, false, {});
    service->ClaimReward();
    // A video may end after its popup has gone: it pays, and there is nothing to close.
    if (IsActive()) GScenePopup::Close(this, "IEHide");
}

void DailyReward::OnButtonClaim() {
    if (!TakeClaim()) return;
    Claim(1);
    if (GTrackingManager* tracking = GTrackingManager::Instance()) tracking->TrackEvent(GameDefine::TRACK_CLAIM_DAILY_REWARD);
}

// Shares its guard with the plain claim, so whichever comes first pays and the other does nothing.
void DailyReward::OnRewardClaim() {
    if (!TakeClaim()) return;
    Claim(GameDefine::DAILY_REWARD_TRIPLE_MULTIPLIER);
}
