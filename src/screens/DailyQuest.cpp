/*
 * Gathers the quest rows when the view is set up and hands them to the update manager while the
 * popup is active, so the rows refresh themselves and this class never touches their content.
 */
#include "screens/DailyQuest.h"

#include "framework/GUpdateManager.h"
#include "screens/DailyQuestItem.h"
#include "screens/HeaderPopupAnimation.h"
#include "ui/GAudio.h"
#include "ui/GScenePopup.h"

void DailyQuest::InitializeView() {
    std::vector<DailyQuestItem*> rows;
    // The flag includes inactive rows, so a row hidden at this moment is still refreshed later.
    GetComponentsInChildren(rows, true);
    for (DailyQuestItem* row : rows) DailyQuestItemList.emplace_back(row);
    screens::HeaderPopupAnimation::Add(*this, Header);
}

void DailyQuest::Enter() {
    GState::Enter();
    if (GAudio* audio = GAudio::Instance(); audio && Show) audio->PlaySfx(Show, 1, 1);
}

void DailyQuest::Back() { GScenePopup::Close(this, "IEHide"); }

void DailyQuest::Active() {
    GState::Active();
    if (GUpdateManager* manager = GUpdateManager::Instance())
        for (const auto& row : DailyQuestItemList)
            if (row) manager->AddGUI(row.Get());
}

// Undoes Active row by row; a row left registered would go on refreshing after the popup closes.
void DailyQuest::Deactive() {
    GState::Deactive();
    if (GUpdateManager* manager = GUpdateManager::Instance())
        for (const auto& row : DailyQuestItemList)
            if (row) manager->RemoveGUI(row.Get());
}
