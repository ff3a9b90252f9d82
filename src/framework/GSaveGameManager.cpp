/*
 * Moves data between the registered services and two save files, sync and local. OnAwake opens the
 * files, PreStart hands them to each registered service to load, and later the timer or an
 * application pause triggers SaveGame. Services raise DataChanged, and only those are asked to
 * write.
 */
#include "framework/GSaveGameManager.h"

#include <algorithm>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

void GSaveGameManager::OnAwake() {
    timer_ = GTimer(GTemplateDefine::SAVE_GAME_AUTO_SAVE_DURATION);
    syncSave_ = std::make_unique<FileSaveHandler>(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
    localSave_ = std::make_unique<FileSaveHandler>(GTemplateDefine::SAVE_GAME_LOCAL_SAVE_PATH);
}

int32_t GSaveGameManager::GetPreStartOrder() { return GTemplateDefine::FLOW_ORDER_SAVE_GAME; }

void GSaveGameManager::OnPreStart() { LoadGame(); }

// Services must be registered before PreStart to be loaded here.
void GSaveGameManager::LoadGame() {
    for (ISaveData* d : syncSaveDataList_) d->Load(*syncSave_);
    for (ISaveData* d : localSaveDataList_) d->Load(*localSave_);
}

bool GSaveGameManager::SaveGame(bool isIntervalSave) {
    bool developer = GCheat::IsEnabled();
    if (developer)
        engine::Log::Info(std::string("GSaveGameManager - SaveGame Start\n\tisIntervalSave:") + (isIntervalSave ? "True" : "False"));
    bool written = SaveInto(syncSaveDataList_, *syncSave_);
    // SaveInto stands left of the || so that the local file is saved even when the sync one was
    // written.
    written = SaveInto(localSaveDataList_, *localSave_) || written;
    if (developer)
        engine::Log::Info(std::string("GSaveGameManager - SaveGame End\n\tdataChanged: ") + (written ? "True" : "False"));
    // True means nothing is left pending, which includes a call that had nothing to write.
    return !syncSave_->DataChanged() && !localSave_->DataChanged();
}

bool GSaveGameManager::SaveInto(std::vector<ISaveData*>& list, ISaveHandler& handler) {
    for (ISaveData* d : list) {
        if (!d->DataChanged) continue;
        // Lowered before Save, so a change flagged during Save survives to the next round.
        d->DataChanged = false;
        d->Save(handler);
    }
    // After a failed commit the handler still reports changes, so the next round tries again even
    // if no service has new ones.
    return handler.DataChanged() && handler.CommitSave();
}

void GSaveGameManager::OnUpdate() {
    if (!GTemplateDefine::SAVE_GAME_AUTO_SAVE_ENABLE) return;
    // Frames only: time in the background does not count towards the next save.
    timer_.Update(engine::Time::UnscaledDeltaTime());
    if (!timer_.IsFinish()) return;
    timer_.Reset();
    SaveGame(true);
}

void GSaveGameManager::DoApplicationPause(bool pauseStatus) {
    // Saves on the way into the background only, not on return.
    if (!pauseStatus) return;
    SaveGame(false);
    // The engine's preferences (event clocks, markers) go to storage at the same moment.
    engine::Preferences::Save();
}

void GSaveGameManager::RemoveFirst(std::vector<ISaveData*>& list, ISaveData* saveData) {
    auto it = std::find(list.begin(), list.end(), saveData);
    // Erasing end() is undefined, so an unregistered pointer is ignored; of duplicates only the
    // first goes.
    if (it != list.end()) list.erase(it);
}
