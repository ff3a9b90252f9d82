// Buttons driven through the real event system with scripted taps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Shadow.h"
#include "platform/Text.h"
#include "ui/FlowFixture.h"
#include "ui/GAudio.h"
#include "ui/GButton.h"
#include "ui/GButtonListener.h"
#include "ui/GTextColorButtonInteractive.h"

namespace ui_tests {
namespace {

// Drives GButton by scripted input at the centre of the screen, and in places by direct state
// changes, and checks clicks, sounds, haptics, the selection state and the listener components
// that restyle the button. Input takes effect only as frames run, so each press, release or tap is
// followed by a few of them before the results are read. Effects that take time are often read
// twice: early, to catch the change under way, and later, to check where it comes to rest.
const engine::Vector2 kCentre{270, 480};

// The holder lies between canvas and button, so a test can put a CanvasGroup above the button
// without touching the canvas.
class GButtonTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine::GameObject* canvasObject = engine::GameObject::CreateUI("TestCanvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        // Well above 10000, the order at which the flow's own stack of screens begins.
        canvas->SetSortingOrder(20000);
        holder = engine::GameObject::CreateUI("Holder", canvasObject->transform());
        // Fills the canvas, so that a button centred in the holder is also centred on the screen
        // and lies under kCentre.
        static_cast<engine::RectTransform*>(holder->transform())->Stretch();
    }
    // A 200 × 100 button in the middle of the screen; listeners go on before the button.
    template <class... Listeners>
    GButton* MakeButton() {
        engine::GameObject* go = engine::GameObject::CreateUI("Button", holder->transform());
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 100});
        // The sprite and tint tests read their results from this image.
        go->AddComponent<engine::Image>();
        (go->AddComponent<Listeners>(), ...);
        auto* button = go->AddComponent<GButton>();
        // Counts at OnClick, so a tap that the button refuses leaves the count as it was.
        button->Base.OnClick.Add([this] { ++clicks; });
        return button;
    }
    // Counts the sources that are playing the clip at this moment, so it must be called soon after
    // the tap, before the sound has run out. Two overlapping plays of one clip sit in two sources
    // and count as 2. Empty entries in the list are skipped.
    int Playing(const std::shared_ptr<engine::AudioClip>& clip) const {
        int n = 0;
        for (engine::AudioSource* source : GAudio::Instance()->AudioSources)
            if (source && source->IsPlaying() && source->Clip() == clip) ++n;
        return n;
    }
    // The four frames give the event system time to work through the whole tap before the caller
    // looks at the result.
    void Tap() {
        input.Tap(kCentre);
        RunFrames(4);
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* holder = nullptr;
    int clicks = 0;
};

TEST_F(GButtonTest, TapOnAnInteractableButtonClicksWithSoundAndHaptic) {
    MakeButton();
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Playing(GAudio::Instance()->Click), 1);
    EXPECT_EQ(Playing(GAudio::Instance()->Disable), 0);
    EXPECT_EQ(engine::Haptics::PlayCount(), 1);
    // The test leaves the Vibrate settings alone, so this is the pattern a button has by default.
    EXPECT_EQ(engine::Haptics::LastPattern(), engine::HapticPattern::LightImpact);
}

TEST_F(GButtonTest, TapOnANonInteractableButtonRefusesWithHapticAndNoClick) {
    GButton* button = MakeButton();
    button->SetInteractable(false);
    Tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Playing(GAudio::Instance()->Disable), 1);
    EXPECT_EQ(Playing(GAudio::Instance()->Click), 0);
    // A refused tap is still felt once; only the sound and the missing click tell it from an
    // accepted one.
    EXPECT_EQ(engine::Haptics::PlayCount(), 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(GButtonTest, ClickSoundAtDownAndClickPlaysTwicePerTap) {
    GButton* button = MakeButton();
    // Pointer types are flags, so one setting can name several moments. The haptic is moved to the
    // release to show that sound and haptic choose their moments separately.
    button->ClickSound.PointerType = GButton::PointerDown | GButton::PointerClick;
    button->Vibrate.PointerType = GButton::PointerUp;
    Tap();
    // The second play must not cut off the first, since both are counted while still sounding.
    EXPECT_EQ(Playing(GAudio::Instance()->Click), 2);
    EXPECT_EQ(engine::Haptics::PlayCount(), 1);
}

TEST_F(GButtonTest, RightButtonPressDoesNothing) {
    MakeButton();
    input.MouseDown(engine::MouseButton::Right, kCentre);
    // Frames between press and release let the event system see the press by itself, as with a
    // held button.
    RunFrames(2);
    input.MouseUp(engine::MouseButton::Right, kCentre);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine::Haptics::PlayCount(), 0);
}

TEST_F(GButtonTest, CanvasGroupThatRefusesDisablesTheButtonUnlessAGroupBelowIgnoresIt) {
    GButton* button = MakeButton();
    auto* outer = holder->AddComponent<engine::CanvasGroup>();
    outer->SetInteractable(false);
    // The button's own interactable flag is untouched; the refusal comes from the group above. No
    // frame runs before this read, so the state has to be right at once.
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
    Tap();
    EXPECT_EQ(clicks, 0);

    auto* own = button->gameObject()->AddComponent<engine::CanvasGroup>();
    // Ends the look upwards at the button's own group, which allows interaction, so the outer
    // group's refusal no longer reaches the button.
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    Tap();
    // The count covers both taps: the first added nothing, the second one.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GButtonTest, ScaleSnapsOnPressAndAnimatesBackOnRelease) {
    GButton* button = MakeButton<GButtonScale>();
    engine::Transform* t = button->transform();
    input.Press(kCentre);
    RunFrames(2);
    // Two frames after the press the scale is exactly at its pressed value, which shows that the
    // press is not animated.
    EXPECT_FLOAT_EQ(t->LocalScale().x, 0.95f);
    input.Release(kCentre);
    RunFrames(2);
    // Strictly between 0.95 and 1: the way back has begun but is not done.
    EXPECT_GT(t->LocalScale().x, 0.95f);
    EXPECT_LT(t->LocalScale().x, 1.f);
    RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1.f);
}

// A tap leaves the button selected; its pressed shadow comes back as it does in Normal.
TEST_F(GButtonTest, TheSelectionATapLeavesAnimatesTheShadowBack) {
    // The components are added from left to right, so the Shadow is already there when
    // GButtonShadow arrives.
    GButton* button = MakeButton<engine::Shadow, GButtonShadow>();
    auto* shadow = button->GetComponent<engine::Shadow>();
    const float rest = shadow->EffectDistance().y;
    // With a rest of zero the pressed and the resting shadow would look alike and the checks below
    // would prove nothing.
    ASSERT_NE(rest, 0.f);
    input.Press(kCentre);
    RunFrames(2);
    ASSERT_EQ(shadow->EffectDistance().y, 0.f);
    input.Release(kCentre);
    RunFrames(2);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    // Absolute values, because the rest offset may point either way along y; the shadow must be
    // somewhere between 0 and its rest.
    EXPECT_GT(std::abs(shadow->EffectDistance().y), 0.f);
    EXPECT_LT(std::abs(shadow->EffectDistance().y), std::abs(rest));
    RunSeconds(0.1f);
    EXPECT_NEAR(shadow->EffectDistance().y, rest, 1e-3f);
}

TEST_F(GButtonTest, OffsetAndShadowPressDownAndComeBack) {
    GButton* button = MakeButton<GButtonTween, engine::Shadow, GButtonShadow>();
    auto* offset = button->GetComponent<GButtonTween>();
    offset->m_Offset = {0, -8};
    auto* shadow = button->GetComponent<engine::Shadow>();
    const float rest = shadow->EffectDistance().y;  // recorded when the button came up
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    // Both listeners move the same object here: the offset sets its anchored position,
    // the shadow moves it onto its shadow; each comes back to its rest.
    button->DoStateTransition(SelectionState::Pressed, false);
    // Read with no frame in between: the shadow goes to zero at once although the transition was
    // not asked to be instant.
    EXPECT_EQ(shadow->EffectDistance().y, 0.f);
    button->DoStateTransition(SelectionState::Normal, false);
    // Long enough for both listeners to finish their way back.
    RunSeconds(0.15f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(shadow->EffectDistance().y, rest, 1e-3f);
    button->DoStateTransition(SelectionState::Disabled, true);
    // The instant flag is set this time, so the disabled colour must be there without any frame
    // having run.
    EXPECT_EQ(shadow->EffectColor().r, button->GetComponent<GButtonShadow>()->Disable.r);
}

TEST_F(GButtonTest, SpriteShowsTheStatesSprite) {
    GButton* button = MakeButton<GButtonSprite>();
    auto* sprites = button->GetComponent<GButtonSprite>();
    sprites->PressedSprite = engine::Resources::LoadSprite("UI/button_teal");
    button->DoStateTransition(SelectionState::Pressed, true);
    EXPECT_EQ(button->GetComponent<engine::Image>()->ActiveSprite(), sprites->PressedSprite);
    button->DoStateTransition(SelectionState::Normal, true);
    // Normal sets no sprite of its own but clears the override, so the image falls back to the
    // sprite it was given.
    EXPECT_EQ(button->GetComponent<engine::Image>()->OverrideSprite(), nullptr);
}

TEST_F(GButtonTest, TintFollowsTheState) {
    GButton* button = MakeButton<GButtonTint>();
    auto* image = button->GetComponent<engine::Image>();
    button->SetInteractable(false);
    // Outlasts the tint's fade, so the checks see the final colour and not a step on the way.
    RunSeconds(0.2f);
    // The disabled tint halves the alpha of the image.
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-3f);
    button->SetInteractable(true);
    RunSeconds(0.2f);
    EXPECT_NEAR(image->GetColor().r, 1.f, 1e-3f);
    EXPECT_NEAR(image->GetColor().a, 1.f, 1e-3f);
}

TEST_F(GButtonTest, TurningOffTheSelectedButtonClearsTheSelection) {
    GButton* button = MakeButton();
    Tap();
    // Makes sure the tap did select the button; otherwise the check for a cleared selection would
    // pass without testing anything.
    ASSERT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), button->gameObject());
    button->SetInteractable(false);
    // The selection is dropped inside SetInteractable itself, as no frame has run since.
    EXPECT_EQ(engine::EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
}

// A submit clicks, presses at once and, after the tint's fade time, comes back.
TEST_F(GButtonTest, SubmitClicksPressesAndTheTintComesBack) {
    GButton* button = MakeButton<GButtonTint>();
    auto* image = button->GetComponent<engine::Image>();
    engine::BaseEventData submit;
    // Calls the handler directly, so there is no pointer press or release that could bring the
    // tint back; the button has to do that itself.
    button->OnSubmit(submit);
    EXPECT_EQ(clicks, 1);
    RunSeconds(0.08f);
    EXPECT_LT(image->GetColor().r, 0.8f);  // on its way to the pressed tint, 0.78
    RunSeconds(0.3f);
    EXPECT_NEAR(image->GetColor().r, 1.f, 1e-3f);
    button->SetInteractable(false);
    button->OnSubmit(submit);
    // Still 1: a submit on a button that is turned off is ignored.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GButtonTest, LabelColourFollowsInteractable) {
    GButton* button = MakeButton();
    engine::GameObject* label = engine::GameObject::CreateUI("Label", button->transform());
    auto* text = label->AddComponent<engine::Text>();
    const engine::Color active = engine::Color::Hex(0xffffff), inactive = engine::Color::Hex(0x808080);
    label->AddComponent<GTextColorButtonInteractive>(button, text, active, inactive);
    EXPECT_EQ(text->GetColor().r, active.r);  // written at once when shown
    button->SetInteractable(false);
    // The label catches up at its own refresh and not within SetInteractable, so time must pass
    // before the colour is read.
    RunSeconds(0.15f);
    EXPECT_EQ(text->GetColor().r, inactive.r);
    // Unchanged since the last refresh: the label is left alone.
    text->SetColor(engine::Color::Hex(0xff0000));
    RunSeconds(0.15f);
    // Pure red has no green, while both label colours do (white 1, the grey about 0.5), so a green
    // of 0 proves that the label did not write again.
    EXPECT_EQ(text->GetColor().g, 0.f);
}

TEST_F(GButtonTest, LabelColourWithoutItsButtonDoesNothing) {
    engine::GameObject* label = engine::GameObject::CreateUI("Label", holder->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->SetColor(engine::Color::Hex(0x123456));
    label->AddComponent<GTextColorButtonInteractive>(nullptr, text, engine::Color::White(), engine::Color::Black());
    RunSeconds(0.15f);
    // 0x12 is about 0.07 in red, unlike white (1) and black (0), so a write of either colour would
    // show.
    EXPECT_EQ(text->GetColor().r, engine::Color::Hex(0x123456).r);
}

}  // namespace
}  // namespace ui_tests
