#pragma once
// The settings popup ("Setting"), opened from the header's gear: switches for the music,
// the sound effects and vibration, and the player's leaderboard name. A switch shows what
// the audio or haptics service holds after the toggle, never what the tap asked for. The
// name comes from outside and is shown as plain text; the button over it opens the name
// popup for a player signed in to the backend other than through the social network.
#include "framework/Lifecycle.h"
#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GButton;

class Setting : public GState, public IGUI {
public:
    // One switch: exactly one of its two looks is shown.
    struct DataClass {
        engine::Ref<engine::GameObject> On;
        engine::Ref<engine::GameObject> Off;
        void Set(bool isOn);
    };

    DataClass Music;
    DataClass Sfx;
    DataClass Vibrate;
    engine::Ref<engine::Text> m_TextName;
    engine::Ref<GButton> m_ButtonName;

    void Enter() override;
    void Active() override;
    void Deactive() override;
    void Back() override;
    void DoGUI() override;

    void OnButtonMusic();
    void OnButtonSfx();
    void OnButtonVibrate();
    void OnButtonNameClickEvent();
    // An empty name leaves the text as it is.
    void UpdateName();

    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    void ShowSwitches();
};
