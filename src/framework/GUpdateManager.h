#pragma once
// The one engine object through which the frame and the application events reach the
// services, which are plain objects. The bootstrap registers every service once; at
// Begin the lists freeze. Each frame it calls OnUpdate, refreshes shown values about
// every 0.1 s of real time and drains the main-thread queue, which other threads fill
// through Enqueue. Services and screens host their timed sequences here.
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

class GUpdateManager : public engine::Behaviour {
public:
    static constexpr float kGUIInterval = 0.1f;

    // A new persistent object "UpdateManager" carrying the manager.
    static GUpdateManager* Create();
    static GUpdateManager* Instance() { return instance_; }
    static void SetInstance(GUpdateManager* manager) { instance_ = manager; }

    // Joins o to the list of every lifecycle interface it implements. Only before Begin.
    void Add(GSingletonBase* o);
    // Freezes the lists; PreStart is sorted by key, equal keys keep registration order.
    void Begin();
    void TriggerAwake();
    void TriggerInitialize();
    void TriggerPreStart();
    void TriggerStart();

    // Refreshes gui at once, then with every periodic refresh until removed.
    void AddGUI(IGUI* gui);
    void RemoveGUI(IGUI* gui);

    // Any thread: the sequence starts on the main thread at the next queue drain, hosted
    // here, and runs its first step there and then.
    static void Enqueue(engine::Sequence action);
    // Any thread: the action runs (guarded) on the main thread at the next queue drain.
    static void Enqueue(Action action);

    // The platform's foreground notice, forwarded at any time.
    void DidEnterForeground(const std::string& parameter);

    bool IsStarted() const { return isStarted_; }
    std::span<IAwake* const> AwakeList() const { return awakeList_; }
    std::span<IInitialize* const> InitializeList() const { return initializeList_; }
    std::span<IPreStart* const> PreStartList() const { return preStartList_; }
    std::span<IStart* const> StartList() const { return startList_; }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    static engine::Sequence IEExecute(Action action);
    void RefreshGUI();
    void Drain();

    static inline GUpdateManager* instance_ = nullptr;
    static inline std::recursive_mutex queueLock_;  // re-entrant: a drained action may enqueue
    static inline std::deque<engine::Sequence> executionQueue_;

    bool begun_ = false;
    bool isStarted_ = false;
    float interpolate_ = 0;
    std::vector<IAwake*> awakeList_;
    std::vector<IInitialize*> initializeList_;
    std::vector<IPreStart*> preStartList_;
    std::vector<IStart*> startList_;
    std::vector<IUpdate*> updateList_;
    std::vector<IApplicationPause*> applicationPauseList_;
    std::vector<IApplicationFocus*> applicationFocusList_;
    std::vector<IDidEnterForeground*> didEnterForegroundList_;
    std::vector<IGUI*> guiList_;
    std::vector<IGUI*> guiArray_;  // snapshot of guiList_ for the refresh pass
    bool guiArrayValid_ = false;
};
