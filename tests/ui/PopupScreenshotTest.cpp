// A real headless frame of a test popup halfway through its enter animation, over a
// test screen: the shield dims what lies under it and the content is still scaled up.
// The frame is written to ui_popup_enter.png in the build folder for a look.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PixelBuffer.h"
#include "platform/RectTransform.h"
#include "platform/RenderBackend.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screenshot.h"
#include "platform/RenderFixture.h"
#include "platform/Text.h"
#include "support/FrameCapture.h"
#include "ui/FlowFixture.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GButtonBack.h"
#include "ui/GButtonListener.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

namespace ui_tests {
namespace {

// The frame is half the 1080 by 1920 reference on both axes, so one reference unit covers half a
// pixel.
constexpr int kWidth = 540, kHeight = 960;
const engine::Vector2 kReference{1080, 1920};
const engine::Color kBackdrop = engine::Color::Hex(0x2f6d8c);
const engine::Color kTitleColor = engine::Color::Hex(0xfff4e0);
const engine::Color kPanelText = engine::Color::Hex(0x5a4632);
// At rest the panel is 430 pixels wide and starts at x = 55. Even scaled by 1.1 it starts near x =
// 33, which keeps the sampled pixel (20, 20) clear of it.
const engine::Vector2 kPanelSize{860, 760};
const engine::Vector2 kButtonSize{480, 150};
const engine::Vector2 kCloseSize{110, 110};

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// made with CreateUI.
engine::RectTransform* Rect(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    return go;
}

// Sliced is the default, for panels and buttons; the flat backdrop and the cross icon pass false.
engine::Image* Picture(engine::GameObject* go, const char* sprite, bool sliced = true) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(engine::Resources::LoadSprite(sprite));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Text* Label(engine::Transform* parent, const char* text, int size, engine::Color color, engine::Vector2 box,
                    engine::Vector2 pos = {}) {
    engine::GameObject* go = Node("Label", parent, box, pos);
    auto* label = go->AddComponent<engine::Text>();
    // The font is loaded at the same size the label is given, so both calls must keep using one
    // value.
    label->SetFont(engine::Resources::LoadFont("Fonts/Main", size));
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetText(text);
    return label;
}

engine::GameObject* ScreenRoot(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The layout numbers in the builders are in these reference units, not in pixels of the
    // captured frame.
    scaler->SetReferenceResolution(kReference);
    return root;
}

engine::GameObject* Button(engine::Transform* parent, const char* sprite, const char* text, engine::Vector2 pos) {
    engine::GameObject* go = Node("Button", parent, kButtonSize, pos);
    Picture(go, sprite);
    // The label's box is the button's own size, so the centred text sits in the middle of the
    // button.
    Label(go->transform(), text, 60, engine::Color::White(), kButtonSize);
    go->AddComponent<GButtonScale>();
    go->AddComponent<GButton>();
    return go;
}

// A full screen: backdrop, title, two buttons.
void BuildMenu(engine::Scene&) {
    engine::GameObject* root = ScreenRoot("Menu");
    engine::GameObject* backdrop = engine::GameObject::CreateUI("Backdrop", root->transform());
    Rect(backdrop)->Stretch();
    // The sprite is plain white, so the tint alone decides the colour that the test later samples
    // at the frame's corner.
    Picture(backdrop, "UI/white", false)->SetColor(kBackdrop);
    Label(backdrop->transform(), "TILEWRIGHT", 120, kTitleColor, {1000, 200}, {0, 600});
    Button(backdrop->transform(), "UI/button_orange", "PLAY", {0, -300});
    Button(backdrop->transform(), "UI/button_teal", "PACKS", {0, -500});
    root->AddComponent<TestScreen>(ScreenSetup{});
}

// A popup: its canvas's first child is the content root, with a group for its opacity.
void BuildReward(engine::Scene&) {
    engine::GameObject* root = ScreenRoot("Reward");
    // The content has to stay the root's first child, since the test reads the animated scale
    // through GetChild(0).
    engine::GameObject* content = Node("Content", root->transform(), kPanelSize, {});
    content->AddComponent<engine::CanvasGroup>();
    Picture(content, "UI/panel");
    Label(content->transform(), "LEVEL CLEAR", 84, kPanelText, {760, 140}, {0, 230});
    Label(content->transform(), "You earned a star and 25 coins.", 48, kPanelText, {760, 200}, {0, 40});
    Button(content->transform(), "UI/button_orange", "CONTINUE", {0, -220});
    // The centre lands at (400, 350). With a side of 110 the button reaches x = 455, which is 25
    // units past the panel's edge at 430.
    engine::GameObject* close = Node("Close", content->transform(), kCloseSize, {kPanelSize.x / 2 - 30, kPanelSize.y / 2 - 30});
    Picture(close, "UI/button_coral");
    Picture(Node("Cross", close->transform(), kCloseSize * 0.6f, {0, 4}), "UI/close", false);
    close->AddComponent<GButtonBack>();
    root->AddComponent<TestScreen>(ScreenSetup{.popup = true});
}

// Runs the same test once per render path; the parameter picks both the video driver and the
// render target.
class PopupScreenshotTest : public FlowFixture, public testing::WithParamInterface<testing_support::RenderPathCase> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        backend = testing_support::MakeRenderTarget(GetParam(), kWidth, kHeight);
        // A failed assertion or a skip here keeps the test body from running, but TearDown still
        // runs, so it must cope with an empty backend.
        ASSERT_TRUE(backend);
        // Without the skip, a window that fell back to software would pass as a test of the
        // accelerated path.
        if (GetParam() == testing_support::RenderPathCase::AcceleratedWindow && backend->Path() != engine::RenderPath::Accelerated)
            GTEST_SKIP() << "no GPU driver here: the window fell back to software";
    }
    void TearDown() override {
        // The backend goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        backend.reset();
        FlowFixture::TearDown();
    }
    engine::PixelBuffer Shot() { return testing_support::CaptureFrame(*backend, kWidth, kHeight); }
    // Gives 0 to 765. The untouched backdrop colour 0x2f6d8c sums to 47 + 109 + 140 = 296.
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
    // Built with the fixture, so the driver choice is in place before SetUp makes the render
    // target, and it outlives the backend.
    testing_support::VideoDriverFor driver{GetParam()};
    std::unique_ptr<engine::RenderBackend> backend;
};
TW_ON_EVERY_RENDER_PATH(PopupScreenshotTest);

TEST_P(PopupScreenshotTest, HalfwayThroughTheEnterAnimation) {
    StartWithHome();
    // Both builders must be registered before Fade and Show ask for their scenes by name.
    engine::SceneManager::RegisterBuilder("Menu", BuildMenu);
    engine::SceneManager::RegisterBuilder("Reward", BuildReward);
    GSceneChanger::Fade("Menu", 0.1f, 0.1f);
    // The fade has to finish first, or the reference shot would itself be darkened and the ratios
    // below would be wrong.
    Settle();
    engine::PixelBuffer before = Shot();

    GScenePopup::Show("Reward");
    GState* reward = nullptr;
    // Screen gives null until the popup exists, so the pointer is tested before use. Waiting for
    // the active state keeps loading time out of the half duration that follows.
    ASSERT_TRUE(RunUntil([&] { return (reward = Screen("Reward")) && reward->IsActive(); }));
    RunSeconds(GTemplateDefine::POPUP_ANIMATION_DURATION / 2);
    engine::PixelBuffer halfway = Shot();
    // The render path is part of the file name, so runs on different paths do not overwrite each
    // other's picture.
    ASSERT_TRUE(engine::Screenshot::SavePng(halfway, "ui_popup_enter_" + testing_support::RenderPathName({GetParam(), 0}) + ".png"));

    float scale = reward->Canvas()->transform()->GetChild(0)->LocalScale().x;
    // The lower bound is strict: a scale of exactly 1 would mean that the content had already come
    // to rest.
    EXPECT_GT(scale, 1.f);
    EXPECT_LT(scale, 1.1f);
    // Beside the panel the backdrop is dimmed, not yet as dark as the full shield.
    engine::Color32 was = before.GetPixel(20, 20), now = halfway.GetPixel(20, 20);
    // With a backdrop sum of 296 the halfway value must lie below 222 and above 49, which leaves
    // room for small differences between render paths.
    EXPECT_LT(Brightness(now), Brightness(was) * 3 / 4);
    EXPECT_GT(Brightness(now), Brightness(was) / 6);
    // Once the animation ends the same pixel must be darker still, which shows that the earlier
    // shot caught the shield partway.
    Settle();
    EXPECT_LT(Brightness(Shot().GetPixel(20, 20)), Brightness(now));
}

}  // namespace
}  // namespace ui_tests
