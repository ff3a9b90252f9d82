// The shared popup animations on a test popup.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "ui/FlowFixture.h"
#include "ui/GAnimationUtility.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GScenePopup.h"
#include "ui/GShield.h"

namespace ui_tests {
namespace {

// Tests call the animations directly on an open popup and compare scale and opacity at the start,
// on the way and after the end. The helpers reach the parts that move: the content, its group and
// the shield lent to the popup.
class GAnimationUtilityTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Home has to be entered first, so that the popup opens over a running screen.
        StartWithHome();
    }
    // Opens a popup without animation, so the test starts the animation itself.
    GState* Open(const std::string& name, bool shield, ScreenSetup setup = {.popup = true}) {
        RegisterTestScreen(name, setup);
        GScenePopup::Show(name, {}, shield, "");
        // Waits until the opening is over, so the screen exists and input is free before the test
        // starts its own animation.
        Settle();
        return Screen(name);
    }
    // Holds as long as the content is the first child. A popup with its own shield in front needs
    // child 1 instead.
    static engine::Transform* Content(GState* s) { return s->Canvas()->transform()->GetChild(0); }
    // Null for a screen built without the popup option, because only popups get a group on their
    // content.
    static engine::CanvasGroup* Group(GState* s) { return Content(s)->gameObject()->GetComponent<engine::CanvasGroup>(); }
    // Only for popups opened with a shield; without one there is no GShieldData to ask.
    static GShield* Lent(GState* s) { return s->GetComponent<GShieldData>()->Shield.Get(); }
};

TEST_F(GAnimationUtilityTest, ShowAnimatesShieldScaleAndOpacityAndBlocksTapsUntilDone) {
    GState* popup = Open("Popup", true);
    engine::SequenceHandle h = GAnimationUtility::Popup::Show(popup, 0.3f, 1.1f, nullptr);
    // The start values are set by the call itself, before any frame has run, so the popup does not
    // flash at full size and opacity.
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(Group(popup)->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(Lent(popup)->CanvasGroup->Alpha(), 0.f);
    // Half of the 0.3 s: the scale must be between 1.1 and 1, and taps are still held back.
    RunSeconds(0.15f);
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    EXPECT_GT(Content(popup)->LocalScale().x, 1.f);
    EXPECT_LT(Content(popup)->LocalScale().x, 1.1f);
    // 0.35 s in total, just past the end. The values must be exactly final and the input block
    // released.
    RunSeconds(0.2f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(Group(popup)->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(Lent(popup)->CanvasGroup->Alpha(), 1.f);
}

TEST_F(GAnimationUtilityTest, HideMirrorsShow) {
    GState* popup = Open("Popup", true);
    GAnimationUtility::Popup::Hide(popup, 0.3f, 0.9f, nullptr);
    RunSeconds(0.35f);
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(Group(popup)->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(Lent(popup)->CanvasGroup->Alpha(), 0.f);
    // Hide leaves the content at 0.9 and invisible. ResetView puts back full size and opacity
    // without an animation.
    GAnimationUtility::Popup::ResetView(popup);
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(Group(popup)->Alpha(), 1.f);
}

TEST_F(GAnimationUtilityTest, NegativeScaleWithoutContentGroupChangesOnlyTheShield) {
    // The empty setup builds a plain screen, so there is no content group. The animation has to
    // cope with that and still fade the shield.
    GState* popup = Open("Plain", true, {});
    GAnimationUtility::Popup::Show(popup, 0.3f, -1.f, nullptr);
    EXPECT_FLOAT_EQ(Lent(popup)->CanvasGroup->Alpha(), 0.f);
    RunSeconds(0.15f);
    // Half way through, the scale is still 1 while the shield is on its way: a negative scale
    // means that the size is left alone.
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 1.f);
    EXPECT_GT(Lent(popup)->CanvasGroup->Alpha(), 0.f);
    EXPECT_LT(Lent(popup)->CanvasGroup->Alpha(), 1.f);
}

TEST_F(GAnimationUtilityTest, WithoutAnyShieldOnlyTheContentAnimates) {
    GState* popup = Open("Popup", false);
    ASSERT_EQ(popup->GetComponent<GShieldData>(), nullptr);
    GAnimationUtility::Popup::Show(popup, 0.3f, 1.1f, nullptr);
    // The shields in the shared list belong to no one here, so an animation without a shield must
    // leave their opacity alone.
    for (auto& shield : GFlow::Instance()->ShieldList) EXPECT_FLOAT_EQ(shield->CanvasGroup->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(Content(popup)->LocalScale().x, 1.1f);
}

TEST_F(GAnimationUtilityTest, CustomShieldIsTheFirstChildAndTheContentTheSecond) {
    // Opened without a lent shield, so the shield made below is the only one involved.
    GState* popup = Open("Popup", false);
    engine::Transform* canvas = popup->Canvas()->transform();
    engine::GameObject* own = engine::GameObject::CreateUI("OwnShield", canvas);
    own->AddComponent<engine::CanvasGroup>();
    auto* shield = own->AddComponent<GShield>();
    // Moves the shield in front of the content, which becomes child 1. The content is therefore
    // fetched after this line and not through Content(), which would return the shield.
    own->transform()->SetAsFirstSibling();
    engine::Transform* content = canvas->GetChild(1);
    // With a shield passed in, the animation fades that one and scales the second child.
    GAnimationUtility::Popup::Show(popup, 0.3f, 1.1f, shield);
    EXPECT_FLOAT_EQ(shield->CanvasGroup->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1.1f);
    RunSeconds(0.35f);
    GAnimationUtility::Popup::Hide(popup, 0.3f, 0.9f, shield);
    // Stops a third of the way into the hide, so ResetView has to restore values that are still
    // moving.
    RunSeconds(0.1f);
    GAnimationUtility::Popup::ResetView(popup, shield);
    // Checked without running another frame: the reset takes effect at once, for the custom shield
    // as well as for the content.
    EXPECT_FLOAT_EQ(shield->CanvasGroup->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1.f);
}

}  // namespace
}  // namespace ui_tests
