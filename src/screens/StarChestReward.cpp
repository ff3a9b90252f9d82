/*
 * Draws a random chest reward, books it and then plays the opening. Enter runs the steps in a
 * fixed order: draw the amounts, grant them, place the icons, start the animation. The reward
 * therefore never depends on the animation finishing. Hints are added openly, while coins are
 * booked hidden and m_HeldCoin remembers how many the counters still lack. The claim and Deactive
 * both settle that number through ReleaseHeldCoins, and whichever comes first leaves nothing for
 * the other.
 */
#include "screens/StarChestReward.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GScenePopup.h"

namespace {

constexpr float kWaitBeforeOpening = 1.0f;
constexpr float kSwellScale = 1.2f;
constexpr float kSwellDuration = 0.2f;
// Halfway through the swell the lid lifts and light escapes.
constexpr float kLidLifts = 0.1f;
constexpr float kSettleDuration = 0.2f;
constexpr float kRevealDuration = 0.5f;
constexpr float kButtonFadeDuration = 0.3f;
constexpr float kShowVolume = 0.8f;
constexpr float kRewardSpacing = 170;
constexpr const char* kClosedSprite = "UI/chest";
constexpr const char* kOpeningSprite = "UI/chest_opening";

// Null when there is no manager, so callers check the result before using it.
GCurrency* Currency(const char* name) {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    return currencies ? currencies->Get(name) : nullptr;
}

engine::Image* ImageOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->GetComponent<engine::Image>() : nullptr;
}

engine::Sequence IEPopup(GState* state, bool show) {
    float duration = GTemplateDefine::POPUP_ANIMATION_DURATION;
    // The chest popup fades without scaling.
    engine::SequenceHandle animation =
        show ? GAnimationUtility::Popup::Show(state, duration, -1) : GAnimationUtility::Popup::Hide(state, duration, -1);
    co_await animation;
}

}  // namespace

StarChestReward::StarChestReward(Layout layout)
    : CGButtonClaim(layout.CGButtonClaim),
      RewardParent(layout.RewardParent),
      ClosedChest(layout.ClosedChest),
      OpenedChest(layout.OpenedChest),
      OpenedChestLight(layout.OpenedChestLight),
      m_CoinGameObject(layout.CoinGameObject),
      m_CoinText(layout.CoinText),
      m_HintGameObject(layout.HintGameObject),
      m_HintText(layout.HintText),
      m_ButtonClaim(layout.ButtonClaim),
      m_Show(std::move(layout.Show)) {}

void StarChestReward::InitializeView() {
    if (m_ButtonClaim) m_ButtonClaim->onClick().Add([this] { OnButtonClaim(); });
    // The names matter: OnButtonClaim closes with "IEHide", which has to match the name registered
    // here.
    SetAnimation("IEEnter", [](GState& s) { return IEPopup(&s, true); });
    SetAnimation("IEHide", [](GState& s) { return IEPopup(&s, false); });
}

void StarChestReward::ResetView() {
    GState::ResetView();
    GAnimationUtility::Popup::ResetView(this);
    // Both rewards start hidden, as Grant only switches on what was drawn and would leave an icon
    // from an earlier chest showing.
    if (m_CoinGameObject) m_CoinGameObject->SetActive(false);
    if (m_HintGameObject) m_HintGameObject->SetActive(false);
}

void StarChestReward::Enter() {
    GState::Enter();
    // Cleared on each entry; otherwise a popup opened again would ignore its claim button.
    m_Claimed = false;
    DrawReward();
    Grant();
    ArrangeRewards();
    StartCoroutine(IEOpen());
}

void StarChestReward::DrawReward() {
    m_RewardIndex = engine::Random::Range(0, GameDefine::STAR_CHEST_KIND_COUNT);
    int r = engine::Random::Range(GameDefine::STAR_CHEST_COIN_MIN, GameDefine::STAR_CHEST_COIN_MAX);
    // Kind 0 is coins only and pays double, kind 1 is two hints, kind 2 is a mix. With r = 15 they
    // give 30 coins, 2 hints, or 15 coins and 1 hint.
    m_RewardCoin = m_RewardIndex == 0 ? 2 * r : m_RewardIndex == 2 ? r : 0;
    m_RewardHint = m_RewardIndex == 1 ? 2 : m_RewardIndex == 2 ? 1 : 0;
}

void StarChestReward::Grant() {
    if (m_RewardCoin > 0) {
        if (m_CoinGameObject) m_CoinGameObject->SetActive(true);
        if (m_CoinText) m_CoinText->SetText(std::to_string(m_RewardCoin));
        // In the saved value at once; the counters rise only as the coins fly in.
        if (GCurrency* coin = Currency(GameDefine::CURRENCY_NAME_COIN)) m_HeldCoin = coin->TryAddHidden(m_RewardCoin);
    }
    if (m_RewardHint > 0) {
        if (m_HintGameObject) m_HintGameObject->SetActive(true);
        if (m_HintText) m_HintText->SetText(std::to_string(m_RewardHint));
        // Hints have no flight at the claim, so they are added normally and need no release.
        if (GCurrency* hint = Currency(GameDefine::CURRENCY_NAME_HINT)) hint->Add(m_RewardHint);
    }
}

void StarChestReward::ArrangeRewards() {
    // Amounts decide the layout, so this must follow DrawReward. Two rewards sit at x = -170 and
    // 170, a single one at 0.
    bool both = m_RewardCoin > 0 && m_RewardHint > 0;
    if (m_CoinGameObject)
        static_cast<engine::RectTransform*>(m_CoinGameObject->transform())->SetAnchoredPosition({both ? -kRewardSpacing : 0.f, 0});
    if (m_HintGameObject)
        static_cast<engine::RectTransform*>(m_HintGameObject->transform())->SetAnchoredPosition({both ? kRewardSpacing : 0.f, 0});
}

engine::Sequence StarChestReward::IEOpen() {
    // Blocks OnButtonClaim during the wait before the opening, even if it is called without the
    // button.
    m_Animating = true;
    if (m_ButtonClaim) m_ButtonClaim->SetInteractable(false);
    if (CGButtonClaim) CGButtonClaim->SetAlpha(0);
    if (OpenedChestLight) OpenedChestLight->SetAlpha(0);
    if (OpenedChest) {
        OpenedChest->gameObject()->SetActive(false);
        // An earlier opening may have been cut short mid-tween, so scales, alphas and visibility
        // are all put back to the starting state.
        OpenedChest->SetLocalScale(engine::Vector3::One());
    }
    if (ClosedChest) {
        ClosedChest->gameObject()->SetActive(true);
        ClosedChest->SetLocalScale(engine::Vector3::One());
    }
    // The last opening left the lifted-lid sprite on this image.
    if (engine::Image* closed = ImageOf(ClosedChest)) closed->SetSprite(engine::Resources::LoadSprite(kClosedSprite));
    if (RewardParent) {
        RewardParent->gameObject()->SetActive(false);
        // Starts from zero so that the reveal tween has a size to grow from.
        RewardParent->SetLocalScale(engine::Vector3::Zero());
    }
    co_await engine::WaitForSecondsRealtime(kWaitBeforeOpening);

    // Timeline in seconds from here: swell 0 to 0.2 with the sprite change at 0.1, swap of the
    // chests at 0.2, settling until 0.4, light and reward until 0.7, button fade until 1.0. Joined
    // tweens start together with the settling, and the fade waits for the longest of them.
    m_sequence = engine::TweenSequence::Create();
    m_sequence.Append(engine::DOScale(ClosedChest.Get(), kSwellScale, kSwellDuration))
        .InsertCallback(kLidLifts, [this] {
            if (engine::Image* closed = ImageOf(ClosedChest)) closed->SetSprite(engine::Resources::LoadSprite(kOpeningSprite));
        })
        .AppendCallback([this] {
            if (GAudio* audio = GAudio::Instance(); audio && m_Show) audio->PlaySfx(m_Show, kShowVolume, 1);
            if (ClosedChest) ClosedChest->gameObject()->SetActive(false);
            if (OpenedChest) {
                // The open chest appears at 1.2, the size the closed one has just reached, so the
                // swap shows no jump; it then settles to 1.
                OpenedChest->SetLocalScale(engine::Vector3::One() * kSwellScale);
                OpenedChest->gameObject()->SetActive(true);
            }
            if (RewardParent) RewardParent->gameObject()->SetActive(true);
        })
        .Append(engine::DOScale(OpenedChest.Get(), 1.f, kSettleDuration))
        .Join(engine::DOFade(OpenedChestLight.Get(), 1.f, kRevealDuration))
        .Join(engine::DOScale(RewardParent.Get(), 1.f, kRevealDuration))
        .Append(engine::DOFade(CGButtonClaim.Get(), 1.f, kButtonFadeDuration))
        .AppendCallback([this] {
            // Last step, so a tap on the button cannot claim before the reward is fully shown.
            if (m_ButtonClaim) m_ButtonClaim->SetInteractable(true);
        });
    m_sequence.SetRealtime();
    co_await engine::NextFrame();
    // From here the button, not interactable until the end, holds the claim back.
    m_Animating = false;
}

void StarChestReward::OnButtonClaim() {
    // m_Claimed stops a second tap during the hide animation from spawning the coins again.
    if (m_Animating || m_Claimed) return;
    m_Claimed = true;
    // Copied first because ReleaseHeldCoins sets the field to 0. With 30 held, the release clears
    // 30 and the effect still gets 30.
    int coins = m_HeldCoin;
    if (coins > 0) {
        ReleaseHeldCoins();
        GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, coins,
                                           m_CoinGameObject ? m_CoinGameObject->transform() : nullptr, "", "",
                                           HapticType::LightImpact, true, {});
    }
    GScenePopup::Close(this, "IEHide");
}

void StarChestReward::ReleaseHeldCoins() {
    // Makes repeated calls harmless: after a claim, Deactive finds 0 here and does nothing.
    if (m_HeldCoin <= 0) return;
    if (GCurrency* coin = Currency(GameDefine::CURRENCY_NAME_COIN)) coin->ConsumeFake(m_HeldCoin);
    m_HeldCoin = 0;
}

void StarChestReward::Deactive() {
    // The sequence's callbacks capture this, so it is stopped before the popup goes.
    m_sequence.Kill();
    // Covers leaving without a claim: the coins are already in the saved value, and this lets the
    // counters catch up.
    ReleaseHeldCoins();
    GState::Deactive();
}
