// Screen state basics: data of the wrong type, nested blocks, the own-scene load notice,
// the support components.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/FlowFixture.h"
#include "ui/GDestroyOnRun.h"
#include "ui/GFlow.h"
#include "ui/GToggleObject.h"

namespace ui_tests {
namespace {

// The default level of 0 differs from the 3 used below, so a default-built payload could not pass
// for the stored one.
struct LevelData {
    int level = 0;
};

class LevelScreen : public GStateData<LevelData> {};

class GStateTest : public FlowFixture {};

TEST_F(GStateTest, DataOfAnotherTypeLeavesDataEmpty) {
    auto* screen = engine::GameObject::CreateUI("Level")->AddComponent<LevelScreen>();
    screen->SetData(LevelData{3});
    ASSERT_TRUE(screen->Data());
    EXPECT_EQ(screen->Data()->level, 3);
    // Data of another type also drops the 3 stored before, so the screen is not left reading a
    // stale level.
    screen->SetData(std::string("three"));
    EXPECT_FALSE(screen->Data());
    screen->SetData(std::any{});
    EXPECT_FALSE(screen->Data());
}

TEST_F(GStateTest, TwoBlocksAndOneUnblockLeaveTheScreenBlocked) {
    auto* screen = engine::GameObject::CreateUI("S")->AddComponent<LevelScreen>();
    // Blocks are counted: two calls give 2, one release leaves 1 and the screen stays blocked, and
    // the second release reaches 0.
    screen->Block();
    screen->Block();
    screen->UnBlock();
    EXPECT_TRUE(screen->IsBlock());
    screen->UnBlock();
    EXPECT_FALSE(screen->IsBlock());
}

TEST_F(GStateTest, ScreenHearsOnlyItsOwnSceneLoading) {
    StartWithHome();
    RegisterTestScreen("Slow");
    RegisterTestScreen("Other");
    engine::SequenceHandle slow = GFlow::Instance()->PrepareScene("Slow", 1);
    engine::SequenceHandle other = GFlow::Instance()->PrepareScene("Other", 2);
    // Both handles are polled together, because the log counts below mean something only once
    // neither load is running.
    ASSERT_TRUE(RunUntil([&] { return !slow.IsRunning() && !other.IsRunning(); }));
    // Both loads end in the same frame; each screen registered itself once, under its name.
    EXPECT_EQ(*static_cast<TestScreen*>(Screen("Slow"))->Data(), 1);
    EXPECT_EQ(*static_cast<TestScreen*>(Screen("Other"))->Data(), 2);
    // A screen that also reacted to the other scene's load would log its line twice, so the count
    // must be exactly 1.
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "Slow:Deactive"), 1);
    EXPECT_EQ(std::count(CallLog().begin(), CallLog().end(), "Other:Deactive"), 1);
}

TEST_F(GStateTest, ToggleShowsOneOfTwo) {
    auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<GToggleObject>();
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    toggle->Active = on;
    toggle->InActive = off;
    // False goes first, then true, so the test sees each object both shown and hidden.
    toggle->Set(false);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    toggle->Set(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(GStateTest, DestroyOnRunRemovesEditingContent) {
    // The Ref turns false once its object is destroyed; a raw pointer could not be tested after
    // that.
    engine::Ref<engine::GameObject> helper = engine::GameObject::Create("Guide");
    helper->AddComponent<GDestroyOnRun>();
    RunFrames(1);
    EXPECT_FALSE(helper);
}

}  // namespace
}  // namespace ui_tests
