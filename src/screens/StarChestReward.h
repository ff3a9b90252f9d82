#pragma once
// The star chest popup, opened by the main menu when the star bar crosses a chest step.
// On entry it draws the chest's kind and grants the reward at once (the coins held back
// from the counters as Fake, so leaving before the claim loses nothing); then the chest
// swells, opens, lights up and shows the reward, and the claim button appears. The claim
// flies the coins to the counter. Coins still held back when the popup goes are shown
// at once, whatever way it goes.
#include <memory>

#include "platform/Object.h"
#include "platform/TweenSequence.h"
#include "ui/GState.h"

namespace engine {
class AudioClip;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class GButton;

class StarChestReward : public GState {
public:
    struct Layout {
        engine::Ref<engine::CanvasGroup> CGButtonClaim;
        engine::Ref<engine::RectTransform> RewardParent;
        engine::Ref<engine::RectTransform> ClosedChest;
        engine::Ref<engine::RectTransform> OpenedChest;
        engine::Ref<engine::CanvasGroup> OpenedChestLight;
        engine::Ref<engine::GameObject> CoinGameObject;
        engine::Ref<engine::Text> CoinText;
        engine::Ref<engine::GameObject> HintGameObject;
        engine::Ref<engine::Text> HintText;
        engine::Ref<GButton> ButtonClaim;
        std::shared_ptr<engine::AudioClip> Show;
    };
    explicit StarChestReward(Layout layout);

    engine::Ref<engine::CanvasGroup> CGButtonClaim;
    engine::Ref<engine::RectTransform> RewardParent;
    engine::Ref<engine::RectTransform> ClosedChest;
    engine::Ref<engine::RectTransform> OpenedChest;
    engine::Ref<engine::CanvasGroup> OpenedChestLight;

    void Enter() override;
    void Deactive() override;
    void OnButtonClaim();

    bool IsAnimating() const { return m_Animating; }
    int RewardIndex() const { return m_RewardIndex; }
    int RewardCoin() const { return m_RewardCoin; }
    int RewardHint() const { return m_RewardHint; }

    // The scene "StarChestReward" (StarChestRewardLayout.cpp).
    static void RegisterScene();

protected:
    void InitializeView() override;
    void ResetView() override;

private:
    void DrawReward();
    void Grant();
    // One reward in the middle, two side by side.
    void ArrangeRewards();
    engine::Sequence IEOpen();
    void ReleaseHeldCoins();

    engine::Ref<engine::GameObject> m_CoinGameObject;
    engine::Ref<engine::Text> m_CoinText;
    engine::Ref<engine::GameObject> m_HintGameObject;
    engine::Ref<engine::Text> m_HintText;
    engine::Ref<GButton> m_ButtonClaim;
    std::shared_ptr<engine::AudioClip> m_Show;

    engine::TweenSequence m_sequence;
    bool m_Animating = false;
    int m_RewardIndex = 0;
    int m_RewardCoin = 0;
    int m_RewardHint = 0;
    // Chest coins in the coin value that the counters do not show yet.
    int m_HeldCoin = 0;
    bool m_Claimed = false;
};
