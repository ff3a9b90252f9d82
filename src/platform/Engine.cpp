/*
 * Drives a frame by alternating registered stages with calls into the object world, and works out
 * how long the loop may sleep before the next one. The state is static and shared by the whole
 * process. Wake and Frame meet in one atomic flag, which SecondsUntilDue reads before it asks the
 * schedulers and wake sources.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/ObjectWorld.h"
#include "platform/RenderBackend.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/services/Services.h"

namespace engine {

void Engine::AddStage(FramePhase phase, FrameStage* stage) {
    auto& list = stages_[static_cast<size_t>(phase)];
    // A repeated registration is ignored, so a stage runs once per phase and one RemoveStage
    // undoes it.
    if (std::find(list.begin(), list.end(), stage) == list.end()) list.push_back(stage);
}

void Engine::RemoveStage(FramePhase phase, FrameStage* stage) { std::erase(stages_[static_cast<size_t>(phase)], stage); }

void Engine::RunPhase(FramePhase phase) {
    auto& list = stages_[static_cast<size_t>(phase)];
    // Indexing with a fresh size check lets a running stage add another to the same phase: the
    // list may reallocate, and the newcomer still runs this frame.
    for (size_t i = 0; i < list.size(); ++i) list[i]->RunStage(phase);
}

void Engine::Frame(float realSeconds, float idleSeconds) {
    ObjectWorld& world = ObjectWorld::Get();
    // Cleared before any work, so a Wake that arrives during the frame stays set and makes the
    // next frame due at once.
    woken_ = false;
    Time::BeginFrame(realSeconds, idleSeconds);
    RunPhase(FramePhase::PollInput);
    RunPhase(FramePhase::Pointer);
    world.RunStarts();
    world.RunUpdate();
    RunPhase(FramePhase::Sequences);
    RunPhase(FramePhase::Tweens);
    world.RunLateUpdate();
    RunPhase(FramePhase::EndOfFrame);
    world.ApplyStructuralChanges();
    SceneManager::ProcessPending();
    // The second pass applies what the scene step queued, so that it takes effect before Render.
    world.ApplyStructuralChanges();
    RunPhase(FramePhase::Render);
}

void Engine::AddWakeSource(const IWakeSource* source) {
    if (std::find(wakeSources_.begin(), wakeSources_.end(), source) == wakeSources_.end()) wakeSources_.push_back(source);
}

void Engine::RemoveWakeSource(const IWakeSource* source) { std::erase(wakeSources_, source); }

double Engine::SecondsUntilDue() {
    if (woken_ || Input::Busy() || ObjectWorld::Get().HasPendingChanges() || SceneManager::HasPending()) return 0;
    double due = std::min(SequenceScheduler::SecondsUntilDue(), Tweens::SecondsUntilDue());
    for (const IWakeSource* source : wakeSources_) due = std::min(due, source->SecondsUntilDue());
    // An overdue source may report a negative time; -0.2 becomes 0, a frame at once.
    return std::max(due, 0.0);
}

void Engine::Wake() {
    // Set before the backend is woken, so a loop that wakes and asks SecondsUntilDue finds the
    // flag up.
    woken_ = true;
    RenderBackend::Wake();
}

void Engine::SendApplicationPause(bool paused) {
    // Counted before the broadcast, so a behaviour that reads the counts in its handler sees this
    // event included.
    ++(paused ? pauseCount_ : resumeCount_);
    ObjectWorld::Get().BroadcastPause(paused);
}
void Engine::SendApplicationFocus(bool focused) { ObjectWorld::Get().BroadcastFocus(focused); }

// Registered stages, wake sources and the target frame rate survive a reset, so systems that
// register only once keep running.
void Engine::Reset() {
    // Outside services first: an answer in flight must not reach the objects going next.
    Services::Reset();
    HttpClient::Reset();
    // Then objects: their OnDisable and OnDestroy may still start tweens or sequences.
    SceneManager::Reset();
    Tweens::Reset();
    SequenceScheduler::Reset();
    Time::Reset();
    Clock::Reset();
    Input::Reset();
    quitRequested_ = false;
    pauseCount_ = 0;
    resumeCount_ = 0;
    woken_ = false;
}

}  // namespace engine
