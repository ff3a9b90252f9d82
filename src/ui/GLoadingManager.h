#pragma once
// The status overlay for waits on the network: shows a short text, can be finished with a
// result text that stays readable for a moment, and hides itself after a time-out when
// nobody finishes it. Its screen is loaded at start and shown outside the flow's stack.
#include <string>

#include "framework/GSingleton.h"
#include "framework/GTemplateDefine.h"
#include "framework/Lifecycle.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GBaseLoadingVisual;

class IGLoading {
public:
    virtual ~IGLoading() = default;
    virtual void Show(const std::string& text) = 0;
    virtual void Hide(const std::string& status) = 0;
    virtual void InstantHide() = 0;
};

class GLoadingManager : public GSingleton<GLoadingManager>, public IStart, public IUpdate, public IGLoading {
public:
    enum class TypeOfState { Show = 0, Hiding = 1, Hide = 2 };

    float WaitingTime = GTemplateDefine::LOADING_WAITING_TIME;
    float TimeOut = 0;
    float HideTimer = GTemplateDefine::LOADING_WAITING_TIME;
    std::string LoadingSceneName = GTemplateDefine::LOADING_SCENE_NAME;
    TypeOfState State = TypeOfState::Hide;
    bool VisualLoaded = false;
    engine::Ref<GBaseLoadingVisual> Visual;

    void OnStart() override;
    void OnUpdate() override;

    void Show(const std::string& text) override;
    void Hide(const std::string& status) override;
    void InstantHide() override;
    void UpdateStatus(const std::string& status);

private:
    engine::Sequence IEPrepare();
    void BeginHiding(const std::string& status);
    // The overlay, or null while it is not loaded.
    GBaseLoadingVisual* Overlay() const;
};
