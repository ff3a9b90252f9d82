/*
 * Runs the status overlay as a small state machine: Show counts up to a time-out, Hiding counts
 * down so the last text can be read, and Hide is idle. A coroutine started at OnStart fetches the
 * overlay's screen. Until it is there, calls still move the state and timers, and only the drawing
 * is skipped.
 */
#include "ui/GLoadingManager.h"

#include "framework/GUpdateManager.h"
#include "platform/Time.h"
#include "ui/GFlow.h"
#include "ui/GLoadingVisual.h"

void GLoadingManager::OnStart() {
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(IEPrepare());
}

engine::Sequence GLoadingManager::IEPrepare() {
    GFlow* flow = GFlow::Instance();
    if (!flow) co_return;
    engine::SequenceHandle prepared = flow->PrepareScene(LoadingSceneName);
    co_await prepared;
    // A screen of another kind casts to null, which leaves VisualLoaded false and Overlay
    // returning null.
    Visual = dynamic_cast<GBaseLoadingVisual*>(flow->GetScene(LoadingSceneName));
    VisualLoaded = static_cast<bool>(Visual);
}

GBaseLoadingVisual* GLoadingManager::Overlay() const { return VisualLoaded ? Visual.Get() : nullptr; }

void GLoadingManager::OnUpdate() {
    // Unscaled time keeps the time-out and the hiding delay running while the game's time scale is
    // zero.
    float dt = engine::Time::UnscaledDeltaTime();
    switch (State) {
        case TypeOfState::Show:
            TimeOut += dt;
            if (TimeOut > GTemplateDefine::LOADING_TIME_OUT) BeginHiding(GTemplateDefine::LOADING_TIME_OUT_TEXT);
            break;
        case TypeOfState::Hiding:
            HideTimer -= dt;
            if (HideTimer <= 0) InstantHide();
            break;
        case TypeOfState::Hide: break;
    }
}

void GLoadingManager::Show(const std::string& text) {
    State = TypeOfState::Show;
    TimeOut = 0;
    UpdateStatus(text);
    if (GBaseLoadingVisual* overlay = Overlay()) overlay->Active();
}

void GLoadingManager::Hide(const std::string& status) {
    // Accepted only from Show: a second Hide neither restarts the delay nor replaces the text, and
    // one that arrives after the time-out is ignored.
    if (State == TypeOfState::Show) BeginHiding(status);
}

void GLoadingManager::BeginHiding(const std::string& status) {
    State = TypeOfState::Hiding;
    HideTimer = WaitingTime;
    UpdateStatus(status);
}

void GLoadingManager::InstantHide() {
    State = TypeOfState::Hide;
    if (GBaseLoadingVisual* overlay = Overlay()) overlay->Deactive();
}

void GLoadingManager::UpdateStatus(const std::string& status) {
    if (GBaseLoadingVisual* overlay = Overlay()) overlay->UpdateStatus(status);
}
