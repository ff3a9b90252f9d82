// The screen flow on real test screens: loading once, stack orders, clearing, the back
// key, fades.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/FlowFixture.h"
#include "ui/GFlow.h"
#include "ui/GFlowVisual.h"
#include "ui/GInputBlocker.h"
#include "ui/GScenePopup.h"
#include "ui/GShield.h"

namespace ui_tests {
namespace {

using Log = std::vector<std::string>;

// Runs the one GFlow instance with small registered screens and follows them from loading to
// stacking, parking and unloading. A screen must be prepared before Screen() can find it, and
// preparing does not show it; stacking with AddLast is a separate step. Loads, fades and scene
// removal need frames, so the tests wait for a condition or step time before they check. What the
// screens were told, and in what order, is read from the shared CallLog.
class GFlowTest : public FlowFixture {
protected:
    GFlow* flow() const { return GFlow::Instance(); }
    // Prepares each named screen and waits until all are loaded.
    void Prepare(std::initializer_list<const char*> names) {
        // All requests go out before any waiting, so the screens may load side by side.
        for (const char* name : names) flow()->PrepareScene(name);
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with a null screen.
        ASSERT_TRUE(RunUntil([&] {
            for (const char* name : names)
                if (!Screen(name)) return false;
            return true;
        }));
    }
};

TEST_F(GFlowTest, FirstSceneIsEnteredAndStacked) {
    StartWithHome();
    GState* home = Screen("Home");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsActive());
    EXPECT_EQ(flow()->ElementList.size(), 1u);
    // The lowest place in the stack has order 10000.
    EXPECT_EQ(Order("Home"), 10000);
    // Home is a cached screen, so it has been moved out of the scene it was loaded from into the
    // flow's own.
    EXPECT_EQ(home->gameObject()->scene(), flow()->Scene);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

TEST_F(GFlowTest, TwoRequestsInOneFrameLoadOnceAndEachDeliversItsData) {
    StartWithHome();
    RegisterTestScreen("Shop");
    engine::SequenceHandle first = flow()->PrepareScene("Shop", 1);
    engine::SequenceHandle second = flow()->PrepareScene("Shop", 2);
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); }));
    // The second request joins the load that the first has begun.
    EXPECT_EQ(BuildCount("Shop"), 1);
    // One Deactive for the single load, then the data of both requests in the order they were
    // made.
    EXPECT_EQ(CallLog(), (Log{"Shop:Deactive", "Shop:SetData=1", "Shop:SetData=2"}));
    GState* shop = Screen("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->IsActive());  // preparing never shows
    EXPECT_FALSE(shop->gameObject()->ActiveSelf());
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Shop"), nullptr);  // a cached screen's scene is emptied and dropped
}

TEST_F(GFlowTest, StackOrdersFollowPositions) {
    StartWithHome();
    // Only "Own" keeps a sorting order of its own; the others take theirs from the stack.
    for (const char* name : {"A", "B", "C", "D", "Own"}) RegisterTestScreen(name, {.selfOrder = std::string(name) == "Own"});
    Prepare({"A", "B", "C", "D", "Own"});
    // Takes Home off the stack, so that the first screen added below starts at 10000.
    flow()->Clear();
    Screen("Own")->Canvas()->SetSortingOrder(77);

    flow()->AddLast(Screen("A"));
    flow()->AddLast(Screen("Own"));
    // Removed before B is added, so B gets the second place, 11000, and not the third.
    flow()->Remove(Screen("Own"));
    flow()->AddLast(Screen("B"));
    flow()->AddLast(Screen("C"));
    EXPECT_EQ(Order("A"), 10000);
    EXPECT_EQ(Order("B"), 11000);
    EXPECT_EQ(Order("C"), 12000);
    // Passing through the stack has not changed the order that this screen set for itself.
    EXPECT_EQ(Order("Own"), 77);

    flow()->Remove(Screen("B"));
    EXPECT_EQ(Order("A"), 10000);
    // C moves from the third place to the second, so its order drops from 12000 to 11000.
    EXPECT_EQ(Order("C"), 11000);
    flow()->AddLast(Screen("D"));
    // The new order follows from the position: two screens lie below, so 10000 + 2 × 1000.
    EXPECT_EQ(Order("D"), 12000);
    EXPECT_FALSE(Screen("B")->IsActive());
    // A removed cached screen is parked under this parent instead of being destroyed, ready for
    // its next showing.
    EXPECT_EQ(Screen("B")->transform()->Parent(), flow()->Visual->SceneParent.Get());
}

TEST_F(GFlowTest, ClearParksCachedAndUnloadsUncached) {
    StartWithHome();
    RegisterTestScreen("Game", {.cache = false});
    Prepare({"Game"});
    GState* game = Screen("Game");
    EXPECT_EQ(game->gameObject()->scene(), engine::SceneManager::GetSceneByName("Game"));  // stays in its scene
    // Preparing leaves the screen inactive, so it is activated by hand before it is stacked.
    game->Active();
    flow()->AddLast(game);

    flow()->Clear();
    EXPECT_TRUE(flow()->ElementList.empty());
    GState* home = Screen("Home");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->IsActive());
    EXPECT_EQ(home->transform()->Parent(), flow()->Visual->SceneParent.Get());
    // The screen can no longer be found right after Clear, while its scene takes a few frames to
    // go.
    EXPECT_EQ(Screen("Game"), nullptr);
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Game"), nullptr);

    // Asked for again, the uncached screen is loaded anew.
    Prepare({"Game"});
    EXPECT_EQ(BuildCount("Game"), 2);
}

TEST_F(GFlowTest, CachedScreenKeepsItsFieldsAcrossShowings) {
    StartWithHome();
    RegisterTestScreen("Cached");
    RegisterTestScreen("Fresh", {.cache = false});
    Prepare({"Cached", "Fresh"});
    static_cast<TestScreen*>(Screen("Cached"))->field = 5;
    static_cast<TestScreen*>(Screen("Fresh"))->field = 5;
    // Clear acts on what is stacked, so both screens must be in the stack to be parked or
    // unloaded.
    flow()->AddLast(Screen("Cached"));
    flow()->AddLast(Screen("Fresh"));
    flow()->Clear();
    RunFrames(2);
    Prepare({"Cached", "Fresh"});
    // The same object was parked and found again, so the field is kept; the uncached screen was
    // built anew and starts at 0.
    EXPECT_EQ(static_cast<TestScreen*>(Screen("Cached"))->field, 5);
    EXPECT_EQ(static_cast<TestScreen*>(Screen("Fresh"))->field, 0);
}

TEST_F(GFlowTest, BackKeyGoesToSeparatePopupFirst) {
    StartWithHome();
    RegisterTestScreen("Popup", {.popup = true});
    RegisterTestScreen("Notice", {.separate = true, .popup = true});
    GScenePopup::Show("Popup");
    Settle();
    GScenePopup::Show("Notice");
    Settle();
    // Drops the entries from loading and entering, so that only the answers to the back key
    // remain.
    CallLog().clear();

    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    // Just one screen hears the key: the separate popup comes before the one in the main stack.
    EXPECT_EQ(CallLog(), (Log{"Notice:Back"}));

    GScenePopup::Close(Screen("Notice"), "");
    Settle();
    CallLog().clear();
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    EXPECT_EQ(CallLog(), (Log{"Popup:Back"}));
}

TEST_F(GFlowTest, BackKeyDoesNothingWhileInputIsBlocked) {
    StartWithHome();
    GInputBlocker::Block();
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    // The key pressed during the block is dropped, not kept for later: after the unblock one press
    // gives exactly one Back.
    EXPECT_TRUE(CallLog().empty());
    GInputBlocker::UnBlock();
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    EXPECT_EQ(CallLog(), (Log{"Home:Back"}));
}

TEST_F(GFlowTest, BackBeforeTheFirstScreenIsIgnored) {
    // Registered but not shown: the flow has no screen yet that could take the key.
    RegisterTestScreen("Popup");
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(3);
    // The direct call goes past the key handling, so the flow itself must cope with having no
    // screen.
    flow()->OnBack();
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(GFlowTest, FadeInOverRunningFadeOutFinishesItAndFadesFromOpaque) {
    StartWithHome();
    engine::CanvasGroup* overlay = flow()->Visual->TransitionCanvasGroup.Get();
    engine::SequenceHandle out = flow()->FadeOut(1.f);
    // Under a third of the one-second fade, so the overlay is partly opaque, which the two bounds
    // below confirm.
    RunSeconds(0.3f);
    EXPECT_TRUE(flow()->IsTransitioning());
    EXPECT_GT(overlay->Alpha(), 0.1f);
    EXPECT_LT(overlay->Alpha(), 0.6f);

    engine::SequenceHandle in = flow()->FadeIn(0.5f);
    // Read before any frame runs: starting the fade in has already brought the unfinished fade out
    // to its end.
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.f);
    RunFrames(2);
    EXPECT_FALSE(out.IsRunning());
    // Still near 1 after two frames. Had the fade in begun from the partial value, the overlay
    // would be well below 0.8.
    EXPECT_GT(overlay->Alpha(), 0.8f);
    EXPECT_LT(overlay->Alpha(), 1.f);
    RunSeconds(0.6f);
    EXPECT_FALSE(in.IsRunning());
    EXPECT_FALSE(flow()->IsTransitioning());
}

TEST_F(GFlowTest, FadeOutOverRunningFadeInKeepsTheOverlay) {
    StartWithHome();
    flow()->FadeIn(1.f);
    RunSeconds(0.2f);
    engine::SequenceHandle out = flow()->FadeOut(0.2f);
    RunSeconds(0.4f);
    EXPECT_FALSE(out.IsRunning());
    // A finished fade out leaves the screen covered, and the flow counts that as a transition
    // until a fade in takes the overlay away.
    EXPECT_TRUE(flow()->IsTransitioning());
    EXPECT_FLOAT_EQ(flow()->Visual->TransitionCanvasGroup->Alpha(), 1.f);
}

TEST_F(GFlowTest, ShieldsAreReusedFromThePool) {
    StartWithHome();
    GShield* a = flow()->GetShield();
    GShield* b = flow()->GetShield();
    ASSERT_NE(a, nullptr);
    // The first shield is still lent, although not yet stacked, so a second one has to be made.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->Name(), "Shield");
    flow()->AddLast(a);
    flow()->Remove(a);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    // Removing the shield gave it back, so it is lent again and the pool stays at two.
    EXPECT_EQ(flow()->GetShield(), a);
    EXPECT_EQ(flow()->ShieldList.size(), 2u);
}

TEST_F(GFlowTest, AMissingSceneEndsItsRequestWithAnError) {
    StartWithHome();
    engine::SequenceHandle h = flow()->PrepareScene("Nowhere");
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }));
    EXPECT_TRUE(HasErrorLine("Nowhere"));
    // The failed load leaves no waiting entry behind.
    EXPECT_TRUE(flow()->OnLoadedDict.empty());
}

}  // namespace
}  // namespace ui_tests
