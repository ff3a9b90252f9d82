#include "platform/Engine.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/ObjectWorld.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/services/Services.h"

namespace engine {

void Engine::AddStage(FramePhase phase, FrameStage* stage) {
    auto& list = stages_[static_cast<size_t>(phase)];
    if (std::find(list.begin(), list.end(), stage) == list.end()) list.push_back(stage);
}

void Engine::RemoveStage(FramePhase phase, FrameStage* stage) { std::erase(stages_[static_cast<size_t>(phase)], stage); }

void Engine::RunPhase(FramePhase phase) {
    auto& list = stages_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i]->RunStage(phase);
}

void Engine::Frame(float realSeconds) {
    ObjectWorld& world = ObjectWorld::Get();
    Time::BeginFrame(realSeconds);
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
    world.ApplyStructuralChanges();
    RunPhase(FramePhase::Render);
}

void Engine::SendApplicationPause(bool paused) {
    ++(paused ? pauseCount_ : resumeCount_);
    ObjectWorld::Get().BroadcastPause(paused);
}
void Engine::SendApplicationFocus(bool focused) { ObjectWorld::Get().BroadcastFocus(focused); }

void Engine::Reset() {
    // Outside services first: an answer in flight must not reach the objects going next.
    Services::Reset();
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
}

}  // namespace engine
