// Popups and full-screen changes on real test screens.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/FlowFixture.h"
#include "ui/GButton.h"
#include "ui/GCanvasCamera.h"
#include "ui/GFlowVisual.h"
#include "ui/GSceneCamera.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GPopupData.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/GShield.h"

namespace ui_tests {
namespace {

using Log = std::vector<std::string>;

// Opens and closes popups over Home and changes full screens, then compares the stack, the
// shields, the input block and the shared CallLog with what should be left. A popup in the main
// stack usually brings a shield, so one open popup means three entries: Home, shield, popup. Show,
// Close and Fade only start their work and finish over later frames, which is why Settle follows
// them before the results are read. The later tests reuse popups and shields, where leftovers of
// an earlier opening would show up.
class GScenePopupTest : public FlowFixture {
protected:
    GFlow* flow() const { return GFlow::Instance(); }
    // Keeps its own copy of the text, since the callback runs long after the string passed in is
    // gone.
    Action Note(const std::string& what) {
        return [what] { CallLog().push_back(what); };
    }
    void SetUp() override {
        FlowFixture::SetUp();
        StartWithHome();
        RegisterTestScreen("Popup", {.popup = true});
    }
    // A tap beside the popup panel, on its shield.
    void TapBeside() {
        input.Tap({30, 30});
        RunFrames(4);
    }
};

TEST_F(GScenePopupTest, ShowStacksShieldUnderThePopup) {
    GScenePopup::Show("Popup");
    Settle();
    GState* popup = Screen("Popup");
    ASSERT_TRUE(popup->IsActive());
    ASSERT_EQ(flow()->ElementList.size(), 3u);
    auto* shield = dynamic_cast<GShield*>(flow()->ElementList[1]);
    ASSERT_NE(shield, nullptr);
    // The popup remembers which shield it was given, so that closing it can give back that very
    // one.
    EXPECT_EQ(popup->GetComponent<GShieldData>()->Shield.Get(), shield);
    // Third place in the stack: 10000 + 2 × 1000.
    EXPECT_EQ(Order("Popup"), 12000);
    // Just under its popup, not at the 11000 of its own place, so nothing fits between the two.
    EXPECT_EQ(shield->Canvas()->SortingOrder(), 11999);
    // The block held while the popup entered has been given back.
    EXPECT_EQ(popup->BlockCount(), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

TEST_F(GScenePopupTest, PopupOpenedTwiceRunsItsCallbacksOnce) {
    GScenePopup::Show("Popup", {}, std::nullopt, "IEEnter", Note("beforeShow"), Note("afterShow"));
    Settle();
    // The popup is already open, so this call delivers its data and does nothing more: neither
    // callback runs, and the log gains only the last SetData.
    GScenePopup::Show("Popup", {}, std::nullopt, "IEEnter", Note("beforeShow"), Note("afterShow"));
    Settle();
    EXPECT_EQ(CallLog(), (Log{"Popup:Deactive", "Popup:SetData", "beforeShow", "Popup:Enter", "afterShow", "Popup:SetData"}));
    EXPECT_EQ(flow()->ElementList.size(), 3u);  // still one shield and one popup above Home
}

TEST_F(GScenePopupTest, CloseRunsItsStepsInOrder) {
    GScenePopup::Show("Popup", {}, std::nullopt, "", {}, {}, Note("BeforeClose"), Note("AfterClose"));
    Settle();
    GState* popup = Screen("Popup");
    // Puts a logging animation in place of the named one, so that the log shows when hiding starts
    // and ends relative to the callbacks.
    popup->SetAnimation("IEHide", [](GState& state) -> engine::Sequence {
        CallLog().push_back("hide starts, blocked=" + std::to_string(state.IsBlock()));
        // Gives the animation a length, so a close that did not wait for it would log AfterClose
        // before "hide ends".
        co_await engine::WaitForSecondsRealtime(0.3f);
        CallLog().push_back("hide ends");
    });
    CallLog().clear();
    GScenePopup::Close(popup, "IEHide", Note("complete"));
    // Input is blocked within the call to Close, before any frame, so a second tap cannot reach
    // the closing popup.
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    Settle();
    // AfterClose runs before the popup is deactivated, the caller's own callback last of all.
    EXPECT_EQ(CallLog(),
              (Log{"BeforeClose", "hide starts, blocked=1", "hide ends", "AfterClose", "Popup:Deactive", "complete"}));
    EXPECT_EQ(flow()->ElementList.size(), 1u);
    // Shield record and callbacks are taken off the popup, so its next opening starts without
    // them.
    EXPECT_EQ(popup->GetComponent<GShieldData>(), nullptr);
    EXPECT_EQ(popup->GetComponent<GPopupCallback>(), nullptr);
    EXPECT_EQ(popup->BlockCount(), 0);
    for (auto& shield : flow()->ShieldList) EXPECT_FALSE(shield->gameObject()->ActiveSelf());
}

TEST_F(GScenePopupTest, EmptyAnimationWithoutPopupDataShowsInOneFrame) {
    // The two start values differ, so the test fails if neither callback runs.
    int beforeFrame = -1, afterFrame = -2;
    GScenePopup::Show("Popup", {}, std::nullopt, "", [&] { beforeFrame = engine::Time::FrameCount(); },
                      [&] { afterFrame = engine::Time::FrameCount(); });
    Settle();
    // With no animation there is nothing to wait for between the two callbacks.
    EXPECT_EQ(beforeFrame, afterFrame);
}

// Whether the popup gets a shield and whether a tap on that shield is heard.
struct ShieldCase {
    const char* name;
    bool hasPopupData;
    GPopupData::ShieldSettings settings;
    std::optional<bool> useShield;
    bool expectShield;
    bool expectTapHeard;
};

// Joins the popup fixture with a ShieldCase as parameter, so each case gets a freshly set up flow.
class ShieldRules : public GScenePopupTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldRules, DecideShieldAndItsButton) {
    const ShieldCase& c = GetParam();
    RegisterTestScreen("Dialog", {.popup = true, .hasPopupData = c.hasPopupData, .useShield = c.settings});
    // The caller's choice is passed separately from the popup's own settings; std::nullopt leaves
    // the decision to the popup.
    GScenePopup::Show("Dialog", {}, c.useShield);
    Settle();
    GState* dialog = Screen("Dialog");
    EXPECT_EQ(dialog->GetComponent<GShieldData>() != nullptr, c.expectShield);
    // Three entries with a shield, two without: Home and the dialog.
    EXPECT_EQ(flow()->ElementList.size(), c.expectShield ? 3u : 2u);
    CallLog().clear();
    TapBeside();
    // A heard tap on the shield reaches the dialog as Back. It stays unheard both when there is no
    // shield and when the shield ignores taps.
    bool heard = !CallLog().empty() && CallLog().front() == "Dialog:Back";
    EXPECT_EQ(heard, c.expectTapHeard);
}

// The three flags say whether the popup's settings count, whether it wants a shield and whether
// that shield hears taps. With the first one false the other two are ignored: {false, false, true}
// still gives a shield. A caller's false wins even over {true, true, true}.
INSTANTIATE_TEST_SUITE_P(
    Popups, ShieldRules,
    ::testing::Values(ShieldCase{"NoPopupData", false, {}, std::nullopt, true, true},
                      ShieldCase{"DataNotEnabled", true, {false, false, true}, std::nullopt, true, true},
                      ShieldCase{"DataSaysNoShield", true, {true, false, true}, std::nullopt, false, false},
                      ShieldCase{"CallerSaysNoShield", true, {true, true, true}, false, false, false},
                      ShieldCase{"ShieldIgnoresTaps", true, {true, true, false}, std::nullopt, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GScenePopupTest, PopupDataNamesTheEnterAnimationWhenTheCallerNamesNone) {
    // The flag in front of the name turns the popup's own animation on; it is used because the
    // caller passes an empty name below.
    RegisterTestScreen("Dialog", {.popup = true, .hasPopupData = true, .enterAnimation = {true, "IEEnter"}});
    GScenePopup::Show("Dialog", {}, std::nullopt, "");
    RunFrames(3);
    EXPECT_TRUE(GInputBlocker::IsBlocking());  // the animation still runs
    // The popup holds one block of its own while it enters, and gives it back when the animation
    // ends.
    EXPECT_EQ(Screen("Dialog")->BlockCount(), 1);
    Settle();
    EXPECT_EQ(Screen("Dialog")->BlockCount(), 0);
}

TEST_F(GScenePopupTest, SeparatePopupGoesToTheSeparateList) {
    RegisterTestScreen("Notice", {.separate = true, .popup = true});
    GScenePopup::Show("Notice");
    Settle();
    EXPECT_EQ(flow()->ElementList.size(), 1u);
    // The shield goes into the same list as its popup, so the main stack still holds only Home.
    ASSERT_EQ(flow()->ParallelElementList.size(), 2u);
    EXPECT_EQ(flow()->ParallelElementList[1], Screen("Notice"));
    GScenePopup::Close(Screen("Notice"));
    Settle();
    // Closing takes both out again, the shield as well as the popup.
    EXPECT_TRUE(flow()->ParallelElementList.empty());
    EXPECT_FALSE(Screen("Notice")->IsActive());
}

TEST_F(GScenePopupTest, PageWithAParentIsShownByItsHost) {
    // A screen that only logs the request to show a child, so the test can tell that the page was
    // handed over.
    struct Host : TestScreen {
        using TestScreen::TestScreen;
        void ShowChildState(const std::string& sceneName) override { CallLog().push_back("Host shows " + sceneName); }
    };
    RegisterTestScreen("Page");
    engine::SequenceHandle h = flow()->PrepareScene("Page");
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }));
    // Added to Home's object because the host only has to exist, not to be a screen of its own in
    // the flow.
    auto* host = Screen("Home")->gameObject()->AddComponent<Host>(ScreenSetup{});
    Screen("Page")->SetParentState(host);
    CallLog().clear();
    GScenePopup::Show("Page");
    Settle();
    // The page still gets its data first, but no Enter: showing it is left to the host.
    EXPECT_EQ(CallLog(), (Log{"Page:SetData", "Host shows Page"}));
    EXPECT_FALSE(Screen("Page")->IsActive());
}

TEST_F(GScenePopupTest, FadeStacksTwoDependenciesUnderTheScreen) {
    RegisterTestScreen("PageA");
    RegisterTestScreen("PageB");
    // The screens named here are loaded along with Hub and stacked below it in this order.
    RegisterTestScreen("Hub", {.dependencies = {"PageA", "PageB"}});
    int callbacks = 0;
    GSceneChanger::Fade("Hub", 0.25f, 0.25f, 7, [&] { ++callbacks; });
    RunFrames(2);
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    // Two frames in, the change is still under way: the overlay is up and input is off.
    EXPECT_TRUE(flow()->IsTransitioning());
    Settle();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Order("PageA"), 10000);
    EXPECT_EQ(Order("PageB"), 11000);
    // Above both pages, in the third place. Home has left the stack, so the first page starts at
    // 10000.
    EXPECT_EQ(Order("Hub"), 12000);
    EXPECT_TRUE(Screen("Hub")->IsActive());
    EXPECT_FALSE(Screen("PageA")->IsActive());  // the host shows its pages itself
    EXPECT_FALSE(Screen("Home")->IsActive());
    EXPECT_EQ(Screen("Hub")->BlockCount(), 0);
    EXPECT_FALSE(flow()->IsTransitioning());
    auto* hub = static_cast<TestScreen*>(Screen("Hub"));
    // Stops the test here if no data came, since the next line reads through it.
    ASSERT_TRUE(hub->Data());
    EXPECT_EQ(*hub->Data(), 7);
}

TEST_F(GScenePopupTest, FadeToAMissingScreenClearsTheOverlayAndInput) {
    // No screen of this name is registered, so the load fails halfway through the change, with the
    // overlay up and input blocked. Both have to be undone all the same, or the player would be
    // left with a covered, dead screen.
    GSceneChanger::Fade("Nowhere");
    Settle();
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_FALSE(flow()->IsTransitioning());
    EXPECT_TRUE(HasErrorLine("Nowhere"));
}

TEST_F(GScenePopupTest, InputBlockCounterNests) {
    GInputBlocker::Block();
    GInputBlocker::Block();
    GInputBlocker::UnBlock();
    // Two blocks less one leaves one open, so input must stay off; only the last unblock turns it
    // on.
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    EXPECT_FALSE(GInputBlocker::Instance()->EventSystem()->Enabled());
    GInputBlocker::UnBlock();
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_TRUE(GInputBlocker::Instance()->EventSystem()->Enabled());
}

// The first open block drops the selection, so no button keeps its selected look behind a
// screen change or takes the submit key when input comes back.
TEST_F(GScenePopupTest, ABlockClearsTheSelection) {
    engine::EventSystem* system = GInputBlocker::Instance()->EventSystem();
    engine::GameObject* selected = engine::GameObject::Create("Selected");
    system->SetSelectedGameObject(selected);
    // Confirms that there is a selection to lose before the block is made.
    ASSERT_EQ(system->CurrentSelectedGameObject(), selected);
    GInputBlocker::Block();
    EXPECT_EQ(system->CurrentSelectedGameObject(), nullptr);
    // Balances the block above, so that the count returns to where it was.
    GInputBlocker::UnBlock();
}

// An unbalanced unblock is nobody's block: input stays off although nothing is blocking.
TEST_F(GScenePopupTest, AnUnBlockWithoutABlockLeavesInputOff) {
    GInputBlocker::UnBlock();
    // The count is now below zero, which does not count as blocking, yet the event system has been
    // turned off.
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_FALSE(GInputBlocker::Instance()->EventSystem()->Enabled());
    GInputBlocker::Block();  // back to zero: still off, as the count never came down from 1
    EXPECT_FALSE(GInputBlocker::Instance()->EventSystem()->Enabled());
}

TEST_F(GScenePopupTest, ClosingTheLowerOfTwoPopupsMovesTheUpperOneDown) {
    RegisterTestScreen("Second", {.popup = true});
    GScenePopup::Show("Popup");
    Settle();
    GScenePopup::Show("Second");
    Settle();
    // The pool makes a second shield only because the first is still in use under the other popup.
    ASSERT_EQ(flow()->ShieldList.size(), 2u);  // the first is still lent: a named copy
    auto* upper = dynamic_cast<GShield*>(flow()->ElementList[3]);
    ASSERT_NE(upper, nullptr);
    // The copy carries the same name as the shield in the flow's visual.
    EXPECT_EQ(upper->gameObject()->Name(), flow()->Visual->Shield->Name());
    // Fifth place: Home, shield, Popup, shield, Second, so 10000 + 4 × 1000, with the shield again
    // one below.
    EXPECT_EQ(Order("Second"), 14000);
    EXPECT_EQ(upper->Canvas()->SortingOrder(), 13999);

    GScenePopup::Close(Screen("Popup"));
    Settle();
    ASSERT_EQ(flow()->ElementList.size(), 3u);
    EXPECT_EQ(flow()->ElementList[1], upper);
    // Restacking gives the shield the order of its own place, 10000 + 1 × 1000, instead of one
    // below its popup. It still lies under the popup, which is now at 12000.
    EXPECT_EQ(upper->Canvas()->SortingOrder(), 11000);
    EXPECT_EQ(Order("Second"), 12000);
}

// A full-screen change parks an open popup without closing it. Its next opening must run
// its own close callbacks and give back its own shield, not the one since lent to another.
TEST_F(GScenePopupTest, APopupParkedByAFadeOpensAgainWithOnlyItsNewCallbacksAndShield) {
    RegisterTestScreen("Second", {.popup = true});
    GScenePopup::Show("Popup", {}, std::nullopt, "", {}, {}, {}, Note("first opening closes"));
    Settle();
    // Clears the stack without running Close, so the close callback given above stays unused and
    // the shield is free to be lent again.
    GSceneChanger::Fade("Home");
    Settle();
    // Opened in between so that it takes the shield which the parked popup had before.
    GScenePopup::Show("Second");
    Settle();
    GScenePopup::Show("Popup", {}, std::nullopt, "", {}, {}, {}, Note("second opening closes"));
    Settle();
    // Fetched while both popups are open, so that it can be checked after the other one has
    // closed.
    GShield* secondShield = Screen("Second")->GetComponent<GShieldData>()->Shield.Get();
    ASSERT_NE(secondShield, nullptr);

    CallLog().clear();
    GScenePopup::Close(Screen("Popup"));
    Settle();
    // The text from the first opening must not appear: its callback was dropped when the popup was
    // opened again.
    EXPECT_EQ(CallLog(), (Log{"second opening closes", "Popup:Deactive"}));
    EXPECT_TRUE(secondShield->gameObject()->ActiveSelf()) << "the other popup lost its shield";
    int shown = 0;
    for (auto& shield : flow()->ShieldList) shown += shield->gameObject()->ActiveSelf();
    // Counts the active shields in the pool; the one left belongs to Second.
    EXPECT_EQ(shown, 1) << "the closed popup left its shield on top";
    // Home, one shield and Second remain.
    EXPECT_EQ(flow()->ElementList.size(), 3u);
}

TEST_F(GScenePopupTest, ResetActionRunsOnceAtTheNextEnter) {
    int runs = 0;
    GState* popup = nullptr;
    engine::SequenceHandle h = flow()->PrepareScene("Popup");
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }));
    popup = Screen("Popup");
    // Set after loading and before the first showing, so the first Enter is the one that uses it
    // up.
    popup->ResetAction = [&] { ++runs; };
    GScenePopup::Show("Popup");
    Settle();
    GScenePopup::Close(popup);
    Settle();
    GScenePopup::Show("Popup");
    Settle();
    // The popup is entered twice, but the action runs at the first Enter only.
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ui_tests

namespace ui_tests {
namespace {

// A screen that brings its own camera takes over while shown; canvases that follow the
// flow's camera hear of every change.
void BuildWorld(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::CreateUI("World");
    root->AddComponent<engine::Canvas>();
    // A child of the screen's root, so the camera is switched on and off together with the screen.
    engine::GameObject* cameraObject = engine::GameObject::Create("WorldCamera", root->transform());
    // Added before the screen component, so it is already on the object when that arrives.
    root->AddComponent<GSceneCamera>(cameraObject->AddComponent<engine::Camera>());
    root->AddComponent<TestScreen>(ScreenSetup{});
}

TEST_F(GScenePopupTest, ScreenCameraIsUsedWhileShownAndCanvasesFollow) {
    // Registered directly with its own builder, because this screen needs a camera in its
    // hierarchy.
    engine::SceneManager::RegisterBuilder("World", BuildWorld);
    engine::GameObject* hud = engine::GameObject::CreateUI("Hud");
    auto* hudCanvas = hud->AddComponent<engine::Canvas>();
    hud->AddComponent<GCanvasCamera>();
    engine::Camera* uiCamera = flow()->Visual->UICamera.Get();
    // The canvas takes the flow's current camera as soon as the component is added, before any
    // change is announced.
    EXPECT_EQ(hudCanvas->WorldCamera(), uiCamera);

    GSceneChanger::Fade("World");
    Settle();
    engine::Camera* worldCamera = Screen("World")->SceneCamera()->SceneCamera.Get();
    EXPECT_EQ(flow()->CurrentCamera.Get(), worldCamera);
    // The UI camera is turned off while the screen's own camera is in use, so only one of the two
    // draws.
    EXPECT_FALSE(uiCamera->gameObject()->ActiveSelf());
    EXPECT_EQ(hudCanvas->WorldCamera(), worldCamera);

    GSceneChanger::Fade("Home");
    Settle();
    // Leaving the screen hands the view back to the UI camera, which must be active again, and the
    // canvas must follow this second change too.
    EXPECT_EQ(flow()->CurrentCamera.Get(), uiCamera);
    EXPECT_TRUE(uiCamera->gameObject()->ActiveSelf());
    EXPECT_EQ(hudCanvas->WorldCamera(), uiCamera);
}

}  // namespace
}  // namespace ui_tests
