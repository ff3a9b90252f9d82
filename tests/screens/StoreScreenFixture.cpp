#include "screens/StoreScreenFixture.h"

#include "economy/GPanelCurrency.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "screens/PiggyBank.h"
#include "screens/PiggyBankReceive.h"
#include "support/FrameCapture.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

constexpr const char* kBase = "Base";
const engine::Vector2 kReference{540, 960};
const engine::Color kBackdrop = engine::Color::Hex(0xFFF6E6);
const engine::Vector2 kBarSize{200, 64};
const engine::Vector2 kBarPosition{-150, 430};
const engine::Vector2 kIconSize{56, 56};

engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

class BaseScreen : public GState {};

void BuildBase(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::CreateUI(kBase);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    engine::GameObject* backdrop = engine::GameObject::CreateUI("Backdrop", root->transform());
    Rect(backdrop)->Stretch();
    auto* fill = backdrop->AddComponent<engine::Image>();
    fill->SetSprite(engine::Resources::LoadSprite("UI/white"));
    fill->SetColor(kBackdrop);
    // The coin counter of the top bar.
    engine::GameObject* bar = engine::GameObject::CreateUI("Coins", root->transform());
    Rect(bar)->SetSizeDelta(kBarSize);
    Rect(bar)->SetAnchoredPosition(kBarPosition);
    auto* pill = bar->AddComponent<engine::Image>();
    pill->SetSprite(engine::Resources::LoadSprite("UI/panel"));
    pill->SetType(engine::Image::Type::Sliced);
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon", bar->transform());
    Rect(icon)->SetSizeDelta(kIconSize);
    Rect(icon)->SetAnchoredPosition({-kBarSize.x / 2 + 20, 0});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite("UI/coin"));
    engine::GameObject* number = engine::GameObject::CreateUI("Number", bar->transform());
    Rect(number)->SetSizeDelta({120, 56});
    Rect(number)->SetAnchoredPosition({20, 2});
    auto* text = number->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", 32));
    text->SetFontSize(32);
    text->SetColor(engine::Color::Hex(0x6b4634));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* panel = bar->AddComponent<GPanelCurrency>();
    panel->CurrencyName = GameDefine::CURRENCY_NAME_COIN;
    panel->Image = image;
    panel->TextValue = text;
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
    ASSERT_TRUE(RunUntil([] {
        GState* base = GFlow::Instance()->GetScene(kBase);
        return base && base->IsActive() && !GInputBlocker::IsBlocking() && GIAP::Instance()->Controller;
    }));
}

GState* StoreScreenFixture::Screen(const std::string& sceneName) const { return GFlow::Instance()->GetScene(sceneName); }

bool StoreScreenFixture::IsOpen(const std::string& sceneName) const {
    GState* state = Screen(sceneName);
    return state && state->IsActive();
}

GState* StoreScreenFixture::Open(const std::string& sceneName) {
    GScenePopup::Show(sceneName);
    EXPECT_TRUE(RunUntil([&] { return IsOpen(sceneName) && !Screen(sceneName)->IsBlock(); }));
    return Screen(sceneName);
}

void StoreScreenFixture::Settle() {
    RunFrames(1);
    RunUntil([] { return !GInputBlocker::IsBlocking() && !GFlow::Instance()->IsTransitioning(); }, 1200);
    RunFrames(1);
}

void StoreScreenFixture::Tap(GState* state, const std::string& path) {
    engine::Transform* t = state->transform()->Find(path);
    ASSERT_TRUE(t) << path;
    auto* rect = static_cast<engine::RectTransform*>(t);
    engine::Canvas* canvas = t->gameObject()->GetComponentInParent<engine::Canvas>();
    canvas->RootCanvas()->UpdateLayout();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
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
