/*
 * Shows the chest that opens when a pack is complete and passes the player's answer on. Enter puts
 * the chest, lid and reward back to their starting state and starts the timed opening; the lid is
 * thrown by a rigid body, the rest is moved by tweens. The two buttons meet in Answer, which lets
 * the first one through, and IEClose then closes the popup and hands the chosen multiplier to the
 * callback in the screen's data. No coins are credited here.
 */
#include "screens/PackageReward.h"

#include <string>

#include "framework/GameDefine.h"
#include "monetisation/GButtonReward.h"
#include "platform/AudioClip.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Vector2;
using L = GLayoutKit;

constexpr const char* kTitle = "Pack Complete!";
const Vector2 kTitlePosition{0, 300};
const Vector2 kRaysSize{560, 560};
const Vector2 kRaysPosition{0, 60};
constexpr float kRaysAlpha = 0.55f;
// Darker than a popup's own shield: the chest is the whole screen.
const engine::Color kDimColor{0.12f, 0.07f, 0.04f, 0.45f};
// The chest stands on its bottom edge, so that its bounce squashes it onto the floor.
const Vector2 kBodySize{240, 240};
// With the pivot on the bottom edge this point is the chest's foot, so the chest reaches up to -60
// + 240 = 180.
const Vector2 kBodyPosition{0, -60};
// The lid's picture covers the top part of the chest's picture; its rest, from the
// middle of the body.
const Vector2 kLidSize{240, 120};
const Vector2 kLidRest{0, 40.8f};
const Vector2 kRewardSize{200, 70};
const Vector2 kRewardFrom{0, 40};
// The reward rises 170 units out of the chest and comes to rest around the chest's top edge, below
// the title ribbon.
const Vector2 kRewardTo{0, 210};
const Vector2 kRewardCoinSize{60, 60};
const Vector2 kRewardCoinPosition{-42, 0};
const Vector2 kRewardTextSize{110, 64};
const Vector2 kRewardTextPosition{34, 2};
constexpr int kRewardFontSize = 46;
const Vector2 kX5Size{300, 92};
const Vector2 kX5Position{0, -210};
const Vector2 kX5GlyphSize{50, 50};
const Vector2 kX5GlyphPosition{-92, 5};
const Vector2 kX5TextSize{190, 60};
const Vector2 kX5TextPosition{26, 5};
constexpr int kX5FontSize = 32;
constexpr const char* kX5Text = "Claim x5";
const Vector2 kNoThanksSize{220, 66};
const Vector2 kNoThanksPosition{0, -318};
constexpr int kNoThanksFontSize = 24;
constexpr const char* kNoThanksText = "No, thanks";
constexpr const char* kShowSound = "Audio/chest_open";

// The bounce and the throw.
constexpr float kBounceAt = 0.5f;
// Counted from the start of the opening, like kBounceAt; the coroutine waits for the difference,
// 0.1 seconds, so this must not be the smaller one. The lid flies off while the 0.3 second bounce
// is still running.
constexpr float kThrowAt = 0.6f;
// Added to the scale: the height goes from 1 towards 0.5 and springs back, while the width stays.
const engine::Vector3 kBouncePunch{0, -0.5f, 0};
constexpr float kBounceDuration = 0.3f;
constexpr float kRiseDuration = 0.3f;
// The push is divided by the lid's mass, 300 / 0.4 = 750 and 400 / 0.4 = 1000, and the torque by
// its inertia, -200 / 0.66, about -303. Changing mass or inertia therefore changes the flight too.
const Vector2 kThrowForce{300, 400};
constexpr float kThrowTorque = -200;
// The lid's body in the popup's units: the push sends it up and to the right at about
// 750 and 1000 units a second, turning 300 degrees a second, and gravity brings it down
// off the screen in about a second.
constexpr float kLidMass = 0.4f;
constexpr float kLidInertia = 0.66f;
// At 1000 units a second upwards the lid peaks after 1000 / 2600, about 0.38 seconds, some 190
// units above its rest, and falls from there.
const Vector2 kLidGravity{0, -2600};
constexpr float kX5Delay = 0.1f;

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = PackagePopupLayout::Root(GameDefine::SCENE_NAME_PACKAGE_REWARD, content);
    engine::Transform* c = content->transform();
    L::Picture(L::Fill("Dim", c), "UI/white", kDimColor);
    L::Picture(L::Node("Rays", c, kRaysSize, kRaysPosition), "UI/light_rays", engine::Color::White().WithAlpha(kRaysAlpha));
    PackagePopupLayout::Ribbon(c, kTitlePosition, kTitle);

    engine::GameObject* body = L::Node("Body", c, kBodySize, kBodyPosition);
    // Scaling works from the pivot, so the bounce keeps the foot in place and moves the top.
    L::Rect(body)->SetPivot({0.5f, 0});
    L::Picture(body, "UI/chest_body");
    // An empty node marks the resting place, so the lid's own position at rest is zero and Enter
    // can reset it without knowing the offset.
    engine::GameObject* rest = L::Node("LidRest", body->transform(), {}, kLidRest);
    engine::GameObject* lid = L::Node("Lid", rest->transform(), kLidSize);
    L::Picture(lid, "UI/chest_lid");
    auto* rig = lid->AddComponent<engine::Rigidbody2D>();
    rig->SetMass(kLidMass);
    rig->SetInertia(kLidInertia);
    rig->SetGravity(kLidGravity);
    // Held until the throw; otherwise gravity would pull the lid off the closed chest at once.
    rig->SetFrozen(true);

    engine::GameObject* reward = L::Node("RewardValue", c, kRewardSize, kRewardFrom);
    // One group fades the coin and the number together.
    reward->AddComponent<engine::CanvasGroup>();
    L::Picture(L::Node("Coin", reward->transform(), kRewardCoinSize, kRewardCoinPosition), "UI/coin");
    L::Label(L::Node("RewardText", reward->transform(), kRewardTextSize, kRewardTextPosition), "", kRewardFontSize,
             engine::Color::White(), engine::TextAnchor::MiddleLeft);

    engine::GameObject* x5 = L::Node("ButtonReward", c, kX5Size, kX5Position);
    L::Picture(x5, "UI/button_green", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Picture(L::Node("Glyph", x5->transform(), kX5GlyphSize, kX5GlyphPosition), "UI/video");
    L::Label(L::Node("Text", x5->transform(), kX5TextSize, kX5TextPosition), kX5Text, kX5FontSize, engine::Color::White());
    // This button gets no click handler of its own. GButtonReward reports through OnSuccess, so
    // the larger reward follows from a successful ad and not from the press alone.
    L::Pressable(x5);
    x5->AddComponent<GButtonTint>();
    auto* x5Button = x5->AddComponent<GButtonReward>();
    x5Button->Reward.Reason = GameDefine::PACKAGE_REWARD_AD_REASON;

    engine::GameObject* noThanks = L::Node("NoThanks", c, kNoThanksSize, kNoThanksPosition);
    L::Picture(noThanks, "UI/button_teal", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    L::Label(L::Fill("Text", noThanks->transform(), 0, 6, 0, 0), kNoThanksText, kNoThanksFontSize, engine::Color::White());
    GButton* noThanksButton = L::Button(noThanks);

    auto* screen = root->AddComponent<PackageReward>();
    noThanksButton->onClick().Add([screen] { screen->OnButtonNoThanks(); });
    x5Button->Reward.OnSuccess.Add([screen] { screen->OnButtonX2(); });
}

}  // namespace

// The paths repeat the nesting in BuildScene, with the lid two levels below the body; moving or
// renaming a node there needs the same change here.
void PackageReward::InitializeView() {
    RectBody = PackagePopupLayout::Find<engine::RectTransform>(this, "Content/Body");
    RectLid = PackagePopupLayout::Find<engine::RectTransform>(this, "Content/Body/LidRest/Lid");
    RigLid = PackagePopupLayout::Find<engine::Rigidbody2D>(this, "Content/Body/LidRest/Lid");
    RewardValue = PackagePopupLayout::Find<engine::CanvasGroup>(this, "Content/RewardValue");
    RewardText = PackagePopupLayout::Find<engine::Text>(this, "Content/RewardValue/RewardText");
    ButtonReward = PackagePopupLayout::Find<GButtonReward>(this, "Content/ButtonReward");
    Show = engine::Resources::LoadAudioClip(kShowSound);
    From = kRewardFrom;
    To = kRewardTo;
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

// Undoes whatever an earlier opening left behind, so the same screen can be entered again. The
// opening starts last, after the reset.
void PackageReward::Enter() {
    GStateData<puzzle::PackageRewardData>::Enter();
    m_Answered = false;
    // Frozen before it is put back, so that a lid still falling from the last time does not move
    // on from its rest.
    if (RigLid) RigLid->SetFrozen(true);
    if (RectLid) {
        RectLid->SetLocalRotationZ(0);
        RectLid->SetAnchoredPosition({});
    }
    if (RectBody) {
        // A punch still running would overwrite the scale set on the next line, so it is stopped
        // first.
        engine::Tweens::Kill(RectBody.Get());
        RectBody->SetLocalScale(engine::Vector3::One());
    }
    // The plain amount, before any multiplier.
    if (RewardText) RewardText->SetText(std::to_string(GameDefine::PACKAGE_CLEAR_COIN));
    if (RewardValue) {
        // The fade runs on the canvas group, the move and scale on its rectangle, so both targets
        // have to be cleared.
        engine::Tweens::Kill(RewardValue.Get());
        RewardValue->SetAlpha(0);
        auto* rect = static_cast<engine::RectTransform*>(RewardValue->transform());
        engine::Tweens::Kill(rect);
        rect->SetLocalScale(engine::Vector3::Zero());
        rect->SetAnchoredPosition(From);
    }
    StartCoroutine(IEOpenChest());
}

// Runs the opening on real time, so a paused or slowed game clock does not hold up its waits and
// tweens: the bounce at 0.5 seconds, then reward, throw and sound together at 0.6.
engine::Sequence PackageReward::IEOpenChest() {
    co_await engine::WaitForSecondsRealtime(kBounceAt);
    if (RectBody) engine::DOPunchScale(RectBody.Get(), kBouncePunch, kBounceDuration, 0, 1).SetRealtime();
    co_await engine::WaitForSecondsRealtime(kThrowAt - kBounceAt);
    if (RewardValue) {
        auto* rect = static_cast<engine::RectTransform*>(RewardValue->transform());
        engine::DOAnchorPos(rect, To, kRiseDuration).SetRealtime();
        engine::DOScale(rect, 1, kRiseDuration).SetRealtime();
        engine::DOFade(RewardValue.Get(), 1, kRiseDuration).SetRealtime();
    }
    if (RigLid) {
        // Released in the same step as the push, so the lid does not sag under gravity first.
        RigLid->SetFrozen(false);
        RigLid->AddForce(kThrowForce);
        RigLid->AddTorque(kThrowTorque);
    }
    if (GAudio* audio = GAudio::Instance()) audio->PlaySfx(Show, 1, 1);
}

// True for the first answer after Enter and false for later ones. This keeps the callback from
// running twice, for instance when "No, thanks" is pressed during the short delay after a
// successful ad.
bool PackageReward::Answer() {
    if (m_Answered) return false;
    m_Answered = true;
    return true;
}

// Multiplier 1 leaves the reward as shown, and the popup closes without a delay.
void PackageReward::OnButtonNoThanks() {
    if (Answer()) StartCoroutine(IEClose(1, 0));
}

void PackageReward::OnButtonX2() {
    if (Answer()) StartCoroutine(IEClose(GameDefine::PACKAGE_REWARD_MULTIPLIER, kX5Delay));
}

// The callback is copied out before closing, so the closing action carries all it needs and does
// not reach back into the screen or its data. It stays empty when the screen was opened without
// data.
engine::Sequence PackageReward::IEClose(int32_t multiplier, float delay) {
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    std::function<void(int32_t)> callback = Data() ? Data()->Callback : nullptr;
    GScenePopup::Close(this, "IEHide", [callback, multiplier] { GActionExtension::Execute(callback, multiplier); });
}

void PackageReward::RegisterScene() {
    engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_PACKAGE_REWARD, BuildScene);
}
