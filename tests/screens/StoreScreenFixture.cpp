/*
 * Runs store popups over a plain base scene by driving whole engine frames. SetUp registers the
 * scene builders, then BootStore scripts the store, boots and waits until the base screen is
 * active and input is free; opening popups, tapping and settling build on that state. Taps go
 * through the scripted input at a point computed from the laid-out canvas, and captured frames
 * share one render backend for the length of a test.
 */
#include "screens/StoreScreenFixture.h"

#include "economy/GPanelCurrency.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "screens/PiggyBank.h"
#include "screens/PiggyBankReceive.h"
#include "screens/PackagePopupLayout.h"
#include "support/FrameCapture.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

constexpr const char* kBase = "Base";
const engine::Color kBackdrop = engine::Color::Hex(0xFFF6E6);
const engine::Vector2 kBarSize{200, 64};
const engine::Vector2 kBarPosition{-150, 430};
const engine::Vector2 kIconSize{56, 56};
const engine::Vector2 kNumberSize{120, 56};
constexpr int kNumberFontSize = 32;

// Adds nothing to GState: it gives the base scene's root a state that BootStore can look up
// through GFlow and see become active.
class BaseScreen : public GState {};

void BuildBase(engine::Scene&) {
    using L = GLayoutKit;
    engine::GameObject* content = nullptr;
    engine::GameObject* root = L::ScreenRoot(kBase, content);
    L::Picture(content, "UI/white", kBackdrop);
    // The coin counter of the top bar.
    engine::GameObject* bar = L::Node("Coins", content->transform(), kBarSize, kBarPosition);
    L::Picture(bar, "UI/panel", engine::Color::White(), true, PackagePopupLayout::kBorderScale);
    // The icon's x is -200 / 2 + 20 = -80, which is 20 units in from the bar's left edge when
    // measured from its middle.
    engine::Image* icon = L::Picture(L::Node("Icon", bar->transform(), kIconSize, {-kBarSize.x / 2 + 20, 0}), "UI/coin");
    engine::Text* number =
        L::Label(L::Node("Number", bar->transform(), kNumberSize, {20, 2}), "", kNumberFontSize, PackagePopupLayout::kTextColor);
    auto* panel = bar->AddComponent<GPanelCurrency>();
    panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
    panel->Image = icon;
    panel->TextValue = number;
    root->AddComponent<BaseScreen>();
}

}  // namespace

void StoreScreenFixture::SetUp() {
    MonetisationFixture::SetUp();
    UseGameStore();
    engine::Screen::SetSize(kWidth, kHeight);
    PiggyBank::RegisterScene();
    PiggyBankReceive::RegisterScene();
    engine::SceneManager::RegisterBuilder(kBase, BuildBase);
}

void StoreScreenFixture::TearDown() {
    backend_.reset();
    MonetisationFixture::TearDown();
}

void StoreScreenFixture::BootStore(const std::string& storeScript) {
    ScriptStore(storeScript);
    Boot();
    engine::SceneManager::LoadSceneAsync(kBase);
    // The scene loads asynchronously, so GetScene may still give null and is checked first. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(RunUntil([] {
        GState* base = GFlow::Instance()->GetScene(kBase);
        return base && base->IsActive() && !GInputBlocker::IsBlocking() && GIAP::Instance()->Controller;
    }));
}

GState* StoreScreenFixture::Screen(const std::string& sceneName) const { return GFlow::Instance()->GetScene(sceneName); }

// False both when the scene has no state and when its state is there but inactive.
bool StoreScreenFixture::IsOpen(const std::string& sceneName) const {
    GState* state = Screen(sceneName);
    return state && state->IsActive();
}

GState* StoreScreenFixture::Open(const std::string& sceneName) {
    GScenePopup::Show(sceneName);
    // IsOpen comes first so that Screen is not null when IsBlock is called. EXPECT is used because
    // ASSERT cannot stand in a function that returns a value; after a timeout the result may be
    // null.
    EXPECT_TRUE(RunUntil([&] { return IsOpen(sceneName) && !Screen(sceneName)->IsBlock(); }));
    return Screen(sceneName);
}

void StoreScreenFixture::Settle() {
    // RunUntil tests its condition before it runs a frame, so without this frame it could return
    // at once, before the last action had raised a blocker or begun a transition.
    RunFrames(1);
    RunUntil([] { return !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning(); }, 1200);
    RunFrames(1);
}

void StoreScreenFixture::Tap(GState* state, const std::string& path) {
    engine::Transform* t = state->transform()->Find(path);
    ASSERT_TRUE(t) << path;
    // The cast is unchecked: path must lead to an object whose transform is a RectTransform.
    auto* rect = static_cast<engine::RectTransform*>(t);
    engine::Canvas* canvas = t->gameObject()->GetComponentInParent<engine::Canvas>();
    // Brings the layout up to date before the corners are read, so the tap lands where the object
    // is now.
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their average is the centre: (0, 0) and (100, 40) give (50,
    // 20).
    engine::Vector2 point = canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    engine::ScriptedInput input;
    input.Tap(point);
    RunFrames(3);
}

engine::PixelBuffer StoreScreenFixture::Shot() {
    if (!backend_) backend_ = engine::RenderBackend::CreateHeadless(kWidth, kHeight);
    return testing_support::CaptureFrame(*backend_, kWidth, kHeight);
}

void StoreScreenFixture::SaveShot(const std::string& name) { EXPECT_TRUE(engine::Screenshot::SavePng(Shot(), name + ".png")); }

}  // namespace screens_tests
