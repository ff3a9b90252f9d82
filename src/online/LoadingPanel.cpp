/*
 * Runs the panel as a small state machine: Show starts the time-out clock, Hide or the time-out
 * moves to Hiding with a result text, and Update switches the object off when the hide timer runs
 * out.
 */
#include "online/LoadingPanel.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void LoadingPanel::Show(const std::string& text) {
    m_State = TypeOfState::Show;
    m_TimeOut = 0;
    m_TimedOut = false;
    SetStatus(text);
    gameObject()->SetActive(true);
}

void LoadingPanel::Hide(const std::string& status) {
    // Ignored outside Show, so an answer after the time-out neither replaces its text nor restarts
    // the hide timer.
    if (m_State == TypeOfState::Show) BeginHiding(status);
}

void LoadingPanel::InstantHide() {
    m_State = TypeOfState::Hide;
    gameObject()->SetActive(false);
}

void LoadingPanel::BeginHiding(const std::string& status) {
    m_State = TypeOfState::Hiding;
    m_HideTimer = m_WaitingTime;
    SetStatus(status);
}

void LoadingPanel::SetStatus(const std::string& text) {
    if (engine::Text* status = m_TextStatus.Get()) status->SetText(text);
}

void LoadingPanel::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    switch (m_State) {
        case TypeOfState::Show:
            m_TimeOut += dt;
            if (m_TimeOut > GTemplateDefine::LOADING_TIME_OUT) {
                // Stays set through the hiding until the next Show clears it.
                m_TimedOut = true;
                BeginHiding(GTemplateDefine::LOADING_TIME_OUT_TEXT);
            }
            break;
        case TypeOfState::Hiding:
            m_HideTimer -= dt;
            if (m_HideTimer <= 0) InstantHide();
            break;
        case TypeOfState::Hide: break;
    }
}
