#pragma once
// The leaderboard page's own loading indicator: the same contract as the global overlay
// (a text while loading, a result text that stays for m_WaitingTime before the panel
// hides, "TIME OUT" when nobody finishes it within 15 s), shown on the page itself. It
// counts in unscaled time while it is on.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "ui/GLoadingManager.h"

namespace engine {
class Text;
}

class LoadingPanel : public engine::Behaviour, public IGLoading {
public:
    enum class TypeOfState { Show = 0, Hiding = 1, Hide = 2 };

    engine::Ref<engine::Text> m_TextStatus;
    float m_WaitingTime = GTemplateDefine::LOADING_WAITING_TIME;
    float m_TimeOut = 0;
    float m_HideTimer = GTemplateDefine::LOADING_WAITING_TIME;
    std::string m_LoadingSceneName = GTemplateDefine::LOADING_SCENE_NAME;

    TypeOfState State() const { return m_State; }
    // The last Show ended in its own time-out rather than in Hide or InstantHide.
    bool TimedOut() const { return m_TimedOut; }

    void Show(const std::string& text) override;
    void Hide(const std::string& status) override;
    void InstantHide() override;
    void Update() override;

private:
    void BeginHiding(const std::string& status);
    void SetStatus(const std::string& text);

    TypeOfState m_State = TypeOfState::Hide;
    bool m_TimedOut = false;
};
