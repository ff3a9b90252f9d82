#pragma once
// The daily reward popup: the seven days of the cycle, today's to claim. The home opens
// it while the reward is due. One claim per opening, and only while the reward is still
// due: a second tap, or a video's late success after the plain claim, pays nothing and
// skips no day.
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class CanvasGroup;
}  // namespace engine
class DailyRewardItem;
class GButton;
class GButtonReward;

class DailyReward : public GState {
public:
    struct Layout {
        engine::Ref<engine::CanvasGroup> Header;
        std::shared_ptr<engine::AudioClip> Show;
        engine::Ref<GButton> ButtonClaim;
        engine::Ref<GButtonReward> ButtonClaimTriple;
    };
    explicit DailyReward(Layout layout);

    std::vector<engine::Ref<DailyRewardItem>> DailyRewardItemList;
    engine::Ref<engine::CanvasGroup> Header;
    std::shared_ptr<engine::AudioClip> Show;
    engine::Ref<GButton> ButtonClaim;
    // The video claim control: three times the day's coins.
    engine::Ref<GButtonReward> ButtonClaimTriple;

    void Enter() override;
    void Back() override;
    void OnButtonClaim();
    // The video claim control's success: three times the day's coins.
    void OnRewardClaim();

    // The scene "DailyReward" (DailyRewardLayout.cpp).
    static void RegisterScene();

protected:
    void InitializeView() override;

private:
    // False when this opening has claimed already or nothing is due.
    bool TakeClaim();
    void Claim(int multiplier);
    void ShowDays();

    bool m_Claimed = false;
};
