#pragma once
// The save store: two key/value files in the data folder, "SyncData.kvd" for all game
// state and "LocalData.kvd" for state that belongs to this device only. Services
// register save-data objects in their Initialize; the store loads them all once at
// PreStart and saves the changed ones when the app goes to the background and every
// 600 s of frames. A file is written only when something was saved into it.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FileSaveHandler.h"
#include "framework/GSingleton.h"
#include "framework/GTimer.h"
#include "framework/Lifecycle.h"

class GSaveGameManager : public GSingleton<GSaveGameManager>,
                         public IAwake,
                         public IPreStart,
                         public IUpdate,
                         public IApplicationPause,
                         public IApplicationFocus {
public:
    // Direct single-key access; null before Awake.
    ISaveHandler* SyncSave() const { return syncSave_.get(); }
    ISaveHandler* LocalSave() const { return localSave_.get(); }
    const GTimer& Timer() const { return timer_; }

    void AddSync(ISaveData* saveData) { syncSaveDataList_.push_back(saveData); }
    void RemoveSync(ISaveData* saveData) { RemoveFirst(syncSaveDataList_, saveData); }
    void AddLocal(ISaveData* saveData) { localSaveDataList_.push_back(saveData); }
    void RemoveLocal(ISaveData* saveData) { RemoveFirst(localSaveDataList_, saveData); }

    void LoadGame();
    // isIntervalSave only tells the log whether the timer asked for this save. True when
    // every value saved so far is in storage: false while a write that failed keeps
    // changes pending (the next save tries them again).
    bool SaveGame(bool isIntervalSave);

    void OnAwake() override;
    int32_t GetPreStartOrder() override;
    void OnPreStart() override;
    void OnUpdate() override;
    void DoApplicationPause(bool pauseStatus) override;
    void DoApplicationFocus(bool) override {}

private:
    static void RemoveFirst(std::vector<ISaveData*>& list, ISaveData* saveData);
    // Saves the changed objects of list into handler and commits it; true when written.
    static bool SaveInto(std::vector<ISaveData*>& list, ISaveHandler& handler);

    std::unique_ptr<FileSaveHandler> syncSave_;
    std::unique_ptr<FileSaveHandler> localSave_;
    GTimer timer_;
    std::vector<ISaveData*> syncSaveDataList_;
    std::vector<ISaveData*> localSaveDataList_;
};
