#pragma once
// The daily VIP reward popup: 50 coins and 5 hints, offered by the home on entry while
// the reward is claimable. One claim per opening; the claim re-checks that the reward is
// still due, and closes the popup either way.
#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class GButton;

class VipReward : public GState {
public:
    struct Layout {
        engine::Ref<engine::Text> TextCoin;
        engine::Ref<engine::Text> TextHint;
        engine::Ref<engine::GameObject> PanelDailyReward;
        engine::Ref<GButton> ButtonClaim;
    };
    explicit VipReward(Layout layout);

    engine::Ref<engine::Text> m_TextCoinDailyReward;
    engine::Ref<engine::Text> m_TextHintDailyReward;
    engine::Ref<engine::GameObject> m_PanelDailyReward;

    void Enter() override;
    void OnButtonClaim();

    // The scene "VipReward" (VipRewardLayout.cpp).
    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    engine::Ref<GButton> m_ButtonClaim;
    bool m_Claimed = false;
};
