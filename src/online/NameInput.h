#pragma once
// The popup that asks for a display name. Done takes a name the leaderboard service
// accepts (3 to 20 characters, no control characters, no '<' or '>') and closes; any other
// text replays the instruction and keeps the popup open. Leaving without a name while
// none is stored gives the player a random "Player" name. The leaderboard page opens it by
// itself once per installation (CanShow); the settings popup opens it on request.
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "ui/GState.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine
class GButton;

class NameInput : public GState {
public:
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<GButton> m_ButtonDone;
    engine::Ref<engine::Text> m_TextInstruction;
    engine::Vector2 m_InstructionTextOriginalAnchorPos;
    engine::Tween m_TextInstructionSequence;

    static void RegisterScene();
    // True while the popup has never been shown by itself ("ShowedInputNamePanel" is 0).
    static bool CanShow();
    static void SetCanShow(bool value);

    void Enter() override;
    void Back() override;
    void OnButtonDoneClickEvent();

protected:
    void InitializeView() override;
    void ResetView() override;

private:
    void PlayInstruction();
};
