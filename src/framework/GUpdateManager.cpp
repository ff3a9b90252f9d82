#include "framework/GUpdateManager.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

template <class I>
void Join(std::vector<I*>& list, GSingletonBase* o) {
    if (auto* i = dynamic_cast<I*>(o)) list.push_back(i);
}

}  // namespace

GUpdateManager* GUpdateManager::Create() {
    engine::GameObject* go = engine::GameObject::Create("UpdateManager");
    auto* manager = go->AddComponent<GUpdateManager>();
    engine::DontDestroyOnLoad(go);
    // The engine cannot see the framework: its network answers come through this queue.
    engine::HttpClient::SetHandOver([](engine::HttpClient::Job job) { Enqueue(Action(std::move(job))); });
    return manager;
}

void GUpdateManager::Add(GSingletonBase* o) {
    if (begun_) {
        engine::Log::Error("GUpdateManager - Add\n\tstatus:after_begin");
        return;
    }
    Join(awakeList_, o);
    Join(initializeList_, o);
    Join(preStartList_, o);
    Join(startList_, o);
    Join(updateList_, o);
    Join(applicationPauseList_, o);
    Join(applicationFocusList_, o);
    Join(didEnterForegroundList_, o);
}

void GUpdateManager::Begin() {
    // Each key is asked once, then the sort is stable so equal keys keep their order.
    std::vector<std::pair<int32_t, IPreStart*>> keyed;
    keyed.reserve(preStartList_.size());
    for (IPreStart* p : preStartList_) keyed.emplace_back(p->GetPreStartOrder(), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) preStartList_[i] = keyed[i].second;
    begun_ = true;
}

void GUpdateManager::TriggerAwake() {
    for (IAwake* a : awakeList_) a->OnAwake();
}

void GUpdateManager::TriggerInitialize() {
    for (IInitialize* a : initializeList_) a->OnInitialize();
}

void GUpdateManager::TriggerPreStart() {
    for (IPreStart* a : preStartList_) a->OnPreStart();
}

void GUpdateManager::TriggerStart() {
    for (IStart* a : startList_) a->OnStart();
}

void GUpdateManager::AddGUI(IGUI* gui) {
    guiList_.push_back(gui);
    guiArrayValid_ = false;
    gui->DoGUI();
}

void GUpdateManager::RemoveGUI(IGUI* gui) {
    auto it = std::find(guiList_.begin(), guiList_.end(), gui);
    if (it != guiList_.end()) guiList_.erase(it);
    guiArrayValid_ = false;
}

void GUpdateManager::Enqueue(engine::Sequence action) {
    {
        std::lock_guard lock(queueLock_);
        executionQueue_.push_back(std::move(action));
    }
    engine::Engine::Wake();  // a window resting on its event queue drains it at once
}

void GUpdateManager::Enqueue(Action action) { Enqueue(IEExecute(std::move(action))); }

engine::Sequence GUpdateManager::IEExecute(Action action) {
    GActionExtension::Execute(action);
    co_await engine::NextFrame();
}

void GUpdateManager::DidEnterForeground(const std::string& parameter) {
    for (IDidEnterForeground* d : didEnterForegroundList_) d->DidEnterForeground(parameter);
}

void GUpdateManager::Start() { isStarted_ = true; }

void GUpdateManager::Update() {
    for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->OnUpdate();
    RefreshGUI();
    Drain();
}

void GUpdateManager::RefreshGUI() {
    interpolate_ += engine::Time::UnscaledDeltaTime();
    if (interpolate_ < kGUIInterval) return;
    interpolate_ = 0;  // the remainder is dropped on purpose: refreshes need not keep pace
    if (!guiArrayValid_) {
        // Room to spare: pages that slide in register more elements than the last snapshot held.
        if (guiArray_.capacity() < guiList_.size()) guiArray_.reserve(2 * guiList_.size());
        guiArray_.assign(guiList_.begin(), guiList_.end());
        guiArrayValid_ = true;
    }
    // Elements added or removed during the pass change the list, not this snapshot.
    for (size_t i = 0; i < guiArray_.size(); ++i) guiArray_[i]->DoGUI();
}

void GUpdateManager::Drain() {
    // Held while the actions run: other threads wait for the next frame's drain, while
    // the main thread may enqueue from inside an action and have it run in this drain.
    std::lock_guard lock(queueLock_);
    while (!executionQueue_.empty()) {
        engine::Sequence next = std::move(executionQueue_.front());
        executionQueue_.pop_front();
        StartCoroutine(std::move(next));
    }
}

void GUpdateManager::OnApplicationPause(bool paused) {
    interpolate_ = kGUIInterval;  // the next frame refreshes every shown value
    if (!isStarted_) return;
    for (IApplicationPause* p : applicationPauseList_) p->DoApplicationPause(paused);
}

void GUpdateManager::OnApplicationFocus(bool focused) {
    if (!isStarted_) return;
    for (IApplicationFocus* f : applicationFocusList_) f->DoApplicationFocus(focused);
}

void GUpdateManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
        engine::HttpClient::SetHandOver({});
    }
    // Work queued for a manager that is gone would otherwise run in the next one's first frame.
    std::lock_guard lock(queueLock_);
    executionQueue_.clear();
}
