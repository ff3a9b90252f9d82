/*
 * Builds the rating popup and runs its opening and closing. RegisterScene hands BuildScene to the
 * scene manager; BuildScene lays out the panel, adds the Rate component once the nodes exist and
 * wires two buttons to it. The close button leads to Back and the rate button's OnRate to
 * OnRateSuccess, and both end in GScenePopup::Close with "IEHide". The opening is the component's
 * own IEEnter, which adds a sound to the shared popup animation.
 */
#include "screens/Rate.h"

#include <cmath>
#include <string>

#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/PackagePopupLayout.h"
#include "ui/GAnimationUtility.h"
#include "ui/GAudio.h"
#include "ui/GButtonRate.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace {

using engine::Color;
using engine::Vector2;
using L = GLayoutKit;
using P = PackagePopupLayout;

constexpr const char* kTitle = "Enjoying it?";
constexpr const char* kShowSound = "Audio/star";
const Vector2 kPanelSize{440, 460};
constexpr int kStarCount = 5;
const Vector2 kStarSize{64, 64};
constexpr float kStarStep = 70;
constexpr float kStarsY = 110;
constexpr float kStarLift = 14;  // the middle stars sit a little higher, an arch
const Vector2 kMessageSize{380, 130};
const Vector2 kMessagePosition{0, -10};
constexpr int kMessageFontSize = 28;
constexpr const char* kMessage = "If you like Tilewright, tell others with a rating. It helps a lot!";
const Vector2 kRateSize{260, 88};
const Vector2 kRatePosition{0, -150};
constexpr int kRateFontSize = 36;

void BuildStars(engine::Transform* panel) {
    for (int i = 0; i < kStarCount; ++i) {
        // Offsets run from -2 to 2, so x goes -140, -70, 0, 70, 140 and y goes 110, 117, 124, 117,
        // 110. An odd count keeps one star in the middle.
        float offset = static_cast<float>(i - kStarCount / 2);
        float y = kStarsY + kStarLift * (2 - std::abs(offset)) / 2;
        L::Picture(L::Node("Star" + std::to_string(i), panel, kStarSize, {offset * kStarStep, y}), "UI/star");
    }
}

void BuildScene(engine::Scene&) {
    engine::GameObject* content = nullptr;
    engine::GameObject* root = P::Root(GameDefine::SCENE_NAME_RATE, content);
    engine::Transform* panel = P::Panel(content->transform(), kPanelSize)->transform();
    P::Ribbon(panel, P::RibbonOver(kPanelSize), kTitle);
    GButton* close = P::CloseButton(panel, kPanelSize);
    BuildStars(panel);
    L::Label(L::Node("Message", panel, kMessageSize, kMessagePosition), kMessage, kMessageFontSize, P::kTextColor);

    engine::GameObject* rate = L::Node("ButtonRate", panel, kRateSize, kRatePosition);
    L::Picture(rate, "UI/button_orange", Color::White(), true, P::kBorderScale);
    L::Label(L::Node("Label", rate->transform(), kRateSize, {0, 4}), "RATE", kRateFontSize, Color::White());
    L::Pressable(rate);
    auto* button = rate->AddComponent<GButtonRate>();

    auto* screen = root->AddComponent<Rate>();
    // The raw pointer holds because the buttons sit in the tree under the root that carries the
    // screen.
    close->onClick().Add([screen] { screen->Back(); });
    button->Rate.OnRate.Add([screen] { screen->OnRateSuccess(); });
}

}  // namespace

void Rate::RegisterScene() { engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_RATE, BuildScene); }

void Rate::InitializeView() {
    Show = engine::Resources::LoadAudioClip(kShowSound);
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
    // Set after the defaults, so that this opening stands if they register the same name.
    SetAnimation("IEEnter", [](GState& state) { return static_cast<Rate&>(state).IEEnter(); });
}

engine::Sequence Rate::IEEnter() {
    if (GAudio* audio = GAudio::Instance()) audio->PlaySfx(Show, 1, 1);
    GAnimationUtility::Popup::Show(this, GTemplateDefine::POPUP_ANIMATION_DURATION, GTemplateDefine::POPUP_ENTER_SCALE);
    // Waits for as long as the animation was told to take, so the sequence ends with it. Real time
    // keeps this working when the game's time scale is zero.
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::POPUP_ANIMATION_DURATION);
}

void Rate::Back() {
    GState::Back();
    GScenePopup::Close(this, "IEHide");
}

// Closes with the same animation as Back, but without going through GState::Back.
void Rate::OnRateSuccess() { GScenePopup::Close(this, "IEHide"); }
