#pragma once
// One row of the daily quest popup. Its quest is the one whose index is the row's place
// among its siblings. While the popup is open it refreshes with the display: progress,
// texts, the state visual (the child of m_StateParent named like the state) and the
// highlight of a claimable quest; a complete quest still Progressing becomes Claim here.
// Texts are written only when what they show changed, so an idle popup costs nothing.
#include <vector>

#include "framework/Lifecycle.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class MasterQuestBase;

class DailyQuestItem : public engine::Behaviour, public IGUI {
public:
    engine::Ref<engine::Text> m_TextProgress;
    engine::Ref<engine::Text> m_Description;
    std::vector<engine::Ref<engine::Text>> m_Rewards;
    engine::Ref<engine::Transform> m_StateParent;
    engine::Ref<engine::Image> m_ImageProgress;
    engine::Ref<engine::GameObject> m_Highlight;

    int Index() const;
    void DoGUI() override;
    void OnButtonClaim();
    // The claim-again control's success: three times the reward.
    void OnButtonClaimAgain();
    void OnButtonGo();

private:
    void Claim(int multiplier, const char* eventName);
    void ShowTexts(const MasterQuestBase& quest, int progress, int goal);

    // What the texts show now; -1 before the first refresh.
    int m_ShownProgress = -1;
    int m_ShownGoal = -1;
};
