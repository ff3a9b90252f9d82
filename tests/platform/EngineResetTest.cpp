// Engine::Reset between tests and at shutdown: nothing of the last run may leak into the next.
#include "platform/GameObject.h"
#include "platform/LifecycleProbe.h"
#include "platform/ObjectWorld.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "platform/Tween.h"

using namespace engine;
using testing_support::Probe;

namespace {

class EngineResetTest : public testing_support::ProbeFixture {};

TEST_F(EngineResetTest, ResetLeavesNoObjectsScenesPendingWorkOrClockBehind) {
    int built = 0, loadedEvents = 0;
    SceneManager::RegisterBuilder("A", [&](Scene&) { ++built; });
    SceneManager::sceneLoaded().Add([&](Scene*) { ++loadedEvents; });
    Ref<GameObject> plain = GameObject::Create("plain");
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Probe>("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef = kept;
    SceneManager::CreateScene("Extra");
    RunFrames(3);
    Time::SetTimeScale(0.5f);
    auto pendingLoad = SceneManager::LoadSceneAsync("A");
    Destroy(plain.Get());
    GameObject::Create("fresh")->AddComponent<Probe>("fresh");  // not yet joined
    // Handlers that run while the reset tears objects down may start new work.
    kept->AddComponent<Probe>("fader", Probe::Hooks{.disable = [](Probe& p) { DOLocalMoveX(p.transform(), 5.f, 1.f); }});
    DOLocalMoveX(kept->transform(), 3.f, 1.f);

    Engine::Reset();
    EXPECT_FALSE(plain);
    EXPECT_FALSE(keptRef);
    EXPECT_EQ(Count("kept.OnDestroy"), 1u);
    EXPECT_EQ(Count("fresh.OnDestroy"), 1u);
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
    EXPECT_TRUE(SceneManager::PersistentScene()->RootObjects().empty());
    EXPECT_FALSE(SceneManager::HasBuilder("A"));
    EXPECT_TRUE(SceneManager::sceneLoaded().Empty());
    EXPECT_EQ(ObjectWorld::Get().LiveBehaviourCount(), 0u);
    EXPECT_EQ(Count("fader.OnDisable"), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(SequenceScheduler::RunningCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(Time::GameTime(), 0);

    Time::SetFixedStep(kStep);
    TakeTrace();
    RunFrames(3);
    EXPECT_EQ(built, 0) << "the load asked for before the reset is gone";
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_FALSE(pendingLoad->IsDone());
    EXPECT_TRUE(TakeTrace().empty());
}

}  // namespace
