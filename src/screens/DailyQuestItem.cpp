/*
 * Keeps one quest row in step with the quest service by polling: DoGUI reads state, goal and
 * progress at each refresh, rewrites the texts through ShowTexts if the numbers moved, and
 * switches the state visual. Both claim buttons end in Claim, which lets the service decide and
 * then refreshes the row at once.
 */
#include "screens/DailyQuestItem.h"

#include <algorithm>
#include <string>

#include "economy/DailyQuestService.h"
#include "economy/GCurrencyEffect.h"
#include "framework/GStringExtension.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "screens/DailyQuest.h"
#include "ui/GScenePopup.h"

// Depends on the parent holding nothing but rows, in quest order; another object placed before
// them would shift each row to the wrong quest.
int DailyQuestItem::Index() const { return transform()->GetSiblingIndex(); }

void DailyQuestItem::DoGUI() {
    DailyQuestService* service = DailyQuestService::Instance();
    int index = Index();
    // A row beyond the quest list stays as it is: with 6 quests, index 6 returns here.
    if (!service || index >= static_cast<int>(service->Data().size())) return;
    const MasterQuestBase& quest = *service->Data()[static_cast<size_t>(index)];
    DailyQuestService::eState state = service->GetState(index);
    int goal = quest.Goal(*service);
    // Capped for display: a progress of 7 towards a goal of 5 reads as 5 of 5.
    int progress = std::min(quest.Progress(*service), goal);
    if (progress != m_ShownProgress || goal != m_ShownGoal) ShowTexts(quest, progress, goal);
    // The state was read above, so this refresh still shows Progressing; the Claim visual and the
    // highlight follow at the next one.
    if (state == DailyQuestService::eState::Progressing && quest.IsComplete(*service)) service->SetStateToClaim(index);
    if (engine::Transform* parent = m_StateParent.Get()) {
        const char* shown = DailyQuestService::StateName(state);
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::GameObject* visual = parent->GetChild(i)->gameObject();
            // Exactly the child with the state's name is shown, so the names given in the layout
            // must match StateName; with no match all of them are hidden.
            visual->SetActive(visual->Name() == shown);
        }
    }
    if (m_Highlight) m_Highlight->SetActive(state == DailyQuestService::eState::Claim);
}

void DailyQuestItem::ShowTexts(const MasterQuestBase& quest, int progress, int goal) {
    m_ShownProgress = progress;
    m_ShownGoal = goal;
    if (m_TextProgress)
        m_TextProgress->SetText(GStringExtension::Format(GameDefine::FORMAT_DAILY_QUEST_PROGRESS_TEXT,
                                                         {std::to_string(progress), std::to_string(goal)}));
    // Progress 3 of 5 fills 0.6 of the bar. A goal of 0 counts as full, which also avoids dividing
    // by zero.
    if (m_ImageProgress) m_ImageProgress->SetFillAmount(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.f);
    if (m_Description) m_Description->SetText(quest.Description);
    for (const auto& reward : m_Rewards)
        if (reward) reward->SetText(std::to_string(quest.Reward));
}

void DailyQuestItem::Claim(int multiplier, const char* eventName) {
    DailyQuestService* service = DailyQuestService::Instance();
    int index = Index();
    // The service has the last word: if it refuses, as for a row without a claimable reward, no
    // coins fly and nothing is tracked.
    if (!service || !service->ClaimReward(index)) return;
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, service->GetReward(index) * multiplier, nullptr, "", "",
                                       HapticType::LightImpact, false, {});
    if (GTrackingManager* tracking = GTrackingManager::Instance()) tracking->TrackEvent(eventName + std::to_string(index));
    // Refreshes now, so the row leaves its claim visual without waiting for the display.
    DoGUI();
}

void DailyQuestItem::OnButtonClaim() { Claim(1, GameDefine::TRACK_CLAIM_DAILY_QUEST); }

void DailyQuestItem::OnButtonClaimAgain() { Claim(GameDefine::DAILY_QUEST_CLAIM_AGAIN_MULTIPLIER, GameDefine::TRACK_CLAIM_AGAIN_DAILY_QUEST); }

void DailyQuestItem::OnButtonGo() {
    DailyQuestService* service = DailyQuestService::Instance();
    DailyQuest* popup = GetComponentInParent<DailyQuest>();
    int index = Index();
    if (!service || !popup || index >= static_cast<int>(service->Data().size())) return;
    // The popup is gone before the shop shows, so the shop never opens under it.
    Action afterClose;
    // For other kinds of quest afterClose stays empty and the popup simply closes.
    if (service->Data()[static_cast<size_t>(index)]->IsWatchVideo()) afterClose = [] { GScenePopup::Show(GameDefine::SCENE_NAME_SHOP); };
    GScenePopup::Close(popup, "IEHide", afterClose);
}
