#pragma once
// The middle page of the home: the play button, which continues the first pack that is
// open and not finished at its next level; the star chest's bar, which runs up to the
// stars earned since it was last shown (opening the chest on the way); the daily quest
// button with its badge while a quest reward waits.
#include "framework/Lifecycle.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
}
class GButton;
class StarRewardBar;

class MainMenu : public GState, public IGUI {
public:
    engine::Ref<GButton> m_ButtonPlay;
    engine::Ref<GButton> m_ButtonDailyQuest;
    engine::Ref<engine::GameObject> m_DailyQuestNotification;
    engine::Ref<StarRewardBar> m_StarReward;

    // Nothing when no pack can be played.
    void OnButtonPlay();
    void OnButtonDailyQuest();

    void Enter() override;
    void Active() override;
    void Deactive() override;
    void DoGUI() override;
    void UpdateDailyQuest();

    // The scene "MainMenu".
    static void RegisterScene();

protected:
    void InitializeView() override;
};
