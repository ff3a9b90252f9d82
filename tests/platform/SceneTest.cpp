// Scenes: additive loads that finish on a later frame, unloads, the persistent scene,
// the active scene and where new objects go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/LifecycleProbe.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

using namespace engine;
using testing_support::Probe;
using testing_support::Trace;

namespace {

using Strings = std::vector<std::string>;

// Records the sceneLoaded event in the same trace the probes write to, so one list comparison can
// check the order of object callbacks and the event together.
class SceneTest : public testing_support::ProbeFixture {
protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        SceneManager::sceneLoaded().Add([](Scene* s) { Trace().push_back("loaded " + s->Name()); });
    }
    // A scene whose builder makes one root with a probe and a child with a probe.
    static void RegisterTwoLevel(const std::string& name) {
        // The builder captures name by value because it runs on a later frame, when the caller's
        // string may be gone. For "A" it makes ARoot with probe "A" and AChild with probe
        // "AChild", so the trace shows "A.Awake" for the root and "AChild.Awake" for the child.
        SceneManager::RegisterBuilder(name, [name](Scene&) {
            GameObject* root = GameObject::Create(name + "Root");
            root->AddComponent<Probe>(name);
            GameObject::Create(name + "Child", root->transform())->AddComponent<Probe>(name + "Child");
        });
    }
    // Requests from inside an Update, so the request belongs to a running frame.
    void RequestDuringAFrame(std::function<void()> request) {
        // The hook destroys its own object in its first Update, so the request runs once. The
        // frame ends before this method returns, so a request may capture the caller's locals by
        // reference. Taking the trace at the end drops the requester's own entries.
        GameObject* go = GameObject::Create("requester");
        go->AddComponent<Probe>("requester", Probe::Hooks{.update = [request, go](Probe&) {
            request();
            Destroy(go);
        }});
        RunFrames(1);
        TakeTrace();
    }
};

TEST_F(SceneTest, TwoLoadsRequestedInOneFrameFinishTogetherOnALaterFrameInRequestOrder) {
    RegisterTwoLevel("A");
    RegisterTwoLevel("B");
    std::shared_ptr<AsyncOperation> a, b;
    RequestDuringAFrame([&] {
        a = SceneManager::LoadSceneAsync("A");
        b = SceneManager::LoadSceneAsync("B");
    });
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->IsDone());
    EXPECT_FALSE(b->IsDone());
    // The requesting frame has already run to its end here. A load therefore does not finish in
    // the frame that asked for it, and its scene cannot be found by name until it does.
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
    TakeTrace();
    RunFrames(1);
    ASSERT_TRUE(a->IsDone());
    ASSERT_TRUE(b->IsDone());
    // Each scene is built in full and announced before the next one begins. A.OnEnable precedes
    // AChild.Awake because the root gets its probe before the builder creates the child. There is
    // no Start or Update yet; those come with the next frame.
    EXPECT_EQ(TakeTrace(), (Strings{"A.Awake", "A.OnEnable", "AChild.Awake", "AChild.OnEnable", "loaded A", "B.Awake",
                                    "B.OnEnable", "BChild.Awake", "BChild.OnEnable", "loaded B"}));
    Scene* sa = a->GetScene();
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(sa, SceneManager::GetSceneByName("A"));
    EXPECT_TRUE(sa->IsLoaded());
    ASSERT_EQ(sa->RootObjects().size(), 1u);
    GameObject* root = sa->RootObjects()[0];
    EXPECT_EQ(root->Name(), "ARoot");
    // Only the root is listed in RootObjects, but the child reports the same scene.
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->scene(), sa);
    RunFrames(1);
    EXPECT_EQ(Count("A.Start"), 1u);
    EXPECT_EQ(Count("BChild.Update"), 1u);
}

TEST_F(SceneTest, UnknownSceneIsDoneAtOnceWithNoSceneAndAnError) {
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    ASSERT_TRUE(op);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetScene(), nullptr);
    bool called = false;
    // The callback is added after the operation is done, so it must be called at once; a late
    // subscriber would otherwise wait forever.
    op->OnCompleted([&](AsyncOperation&) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "Nowhere"));
    // Two more frames give a load that was queued in spite of the error time to show itself.
    RunFrames(2);
    EXPECT_EQ(Count("loaded Nowhere"), 0u);
}

TEST_F(SceneTest, SecondLoadOfALoadedSceneFinishesWithNoSceneAndAnError) {
    RegisterTwoLevel("A");
    auto first = SceneManager::LoadSceneAsync("A");
    // No frame runs between the two requests, so the first load is still pending when the second
    // arrives. The second must finish all the same, with a null scene, and the builder's scene is
    // announced once.
    auto second = SceneManager::LoadSceneAsync("A");
    RunFrames(1);
    EXPECT_TRUE(first->IsDone());
    EXPECT_NE(first->GetScene(), nullptr);
    EXPECT_TRUE(second->IsDone()) << "a waiter on it must not hang";
    EXPECT_EQ(second->GetScene(), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "A"));
    EXPECT_EQ(Count("loaded A"), 1u);
}

TEST_F(SceneTest, UnloadDestroysItsRootsChildrenFirstAndKeepsDontDestroyOnLoadObjects) {
    RegisterTwoLevel("A");
    SceneManager::LoadSceneAsync("A");
    RunFrames(1);
    Scene* a = SceneManager::GetSceneByName("A");
    ASSERT_NE(a, nullptr);
    // With A active, keeper is created as a second root of A. The single root counted below
    // therefore proves that DontDestroyOnLoad took keeper out of A's list.
    SceneManager::SetActiveScene(a);
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keptChild = GameObject::Create("keptChild", keeper->transform());
    keeper->AddComponent<Probe>("keeper");
    // Called on the child, yet the parent moves as well: a tree belongs to one scene, and that is
    // decided at its root.
    DontDestroyOnLoad(keptChild);  // takes its root along
    EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(keptChild->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(a->RootObjects().size(), 1u);

    // The name is given up at once, but the objects live through one more frame, so code holding
    // them still sees their callbacks run.
    auto op = SceneManager::UnloadSceneAsync(a);
    ASSERT_TRUE(op);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr) << "an unloading scene is not found by name";
    TakeTrace();
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    // The load finished in the previous frame, so this last frame still brings the first Start
    // calls, then Update and LateUpdate. Teardown follows LateUpdate: OnDisable for the whole
    // tree, then OnDestroy for the whole tree, child before parent in both passes. The keeper has
    // no teardown entries.
    EXPECT_EQ(TakeTrace(), (Strings{"A.Start", "AChild.Start", "keeper.Start", "A.Update", "AChild.Update", "keeper.Update",
                                    "A.LateUpdate", "AChild.LateUpdate", "keeper.LateUpdate", "AChild.OnDisable",
                                    "A.OnDisable", "AChild.OnDestroy", "A.OnDestroy"}));
    // The persistent scene still holds keeper at this point, so a count of zero shows that it is
    // not counted.
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    // A raw pointer stays non-null after its object dies, so the check for a living object goes
    // through a Ref.
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(keeper->scene(), SceneManager::PersistentScene());
    // The persistent scene cannot be unloaded. The answer is a null operation, not one that is
    // already done, so a caller must test it before use.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::PersistentScene()), nullptr);
}

TEST_F(SceneTest, MoveGameObjectToSceneMovesRootsOnly) {
    Scene* a = SceneManager::CreateScene("A");
    Scene* b = SceneManager::CreateScene("B");
    SceneManager::SetActiveScene(a);
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    // Moving the root takes its child along, and the root changes from one scene's list to the
    // other's.
    SceneManager::MoveGameObjectToScene(root, b);
    EXPECT_TRUE(a->RootObjects().empty());
    EXPECT_EQ(b->RootObjects(), (std::vector<GameObject*>{root}));
    EXPECT_EQ(child->scene(), b);

    // Refused, because the child's scene follows from its root. The call logs an error and changes
    // neither the parent nor the scene.
    SceneManager::MoveGameObjectToScene(child, a);
    EXPECT_EQ(child->transform()->Parent(), root->transform());
    EXPECT_EQ(child->scene(), b);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "child"));

    // Roots that leave a scene by re-parenting leave its root list too.
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(b->RootObjects().size(), 2u);
    // The child became a root of B one step earlier, so the hierarchy can now be turned round
    // without a cycle. B's list goes from two roots to just the child; a stale entry for root
    // would show here.
    root->transform()->SetParent(child->transform());
    EXPECT_EQ(b->RootObjects(), (std::vector<GameObject*>{child}));
}

TEST_F(SceneTest, CreateSceneOfAnExistingNameIsRefused) {
    Scene* a = SceneManager::CreateScene("A");
    ASSERT_NE(a, nullptr);
    // The refusal returns null, not the existing scene, and leaves the first scene registered
    // under its name.
    EXPECT_EQ(SceneManager::CreateScene("A"), nullptr);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "A"));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByName("A"), a);
}

TEST_F(SceneTest, BuildListGivesEachSceneItsIndexWithTheFirstAtZero) {
    SceneManager::SetBuildList({"Boot", "Home", "Game"});
    ASSERT_EQ(SceneManager::BuildList().size(), 3u);
    EXPECT_EQ(SceneManager::BuildList()[0], "Boot");
    // A load needs a registered builder, but the builder may make nothing; the empty scene still
    // loads.
    SceneManager::RegisterBuilder("Home", [](Scene&) {});
    SceneManager::LoadSceneAsync("Home");
    RunFrames(1);
    // The index is the position in the build list, whether the scene was loaded or created by
    // hand. Home is second, so 1; Boot is first, so 0; Scratch is not listed, so -1.
    EXPECT_EQ(SceneManager::GetSceneByName("Home")->BuildIndex(), 1);
    EXPECT_EQ(SceneManager::CreateScene("Boot")->BuildIndex(), 0);
    EXPECT_EQ(SceneManager::CreateScene("Scratch")->BuildIndex(), -1);
}

TEST_F(SceneTest, NewRootsGoToTheActiveSceneAndAnUnloadedActiveScenePassesItOn) {
    Scene* first = SceneManager::GetActiveScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameObject::Create("x")->scene(), first);
    Scene* b = SceneManager::CreateScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene(), first) << "creating a scene does not activate it";
    SceneManager::SetActiveScene(b);
    EXPECT_EQ(SceneManager::GetActiveScene(), b);
    EXPECT_EQ(GameObject::Create("y")->scene(), b);
    // Unloading the active scene must not leave new roots without a scene. After the frame, the
    // scene that was active at the start takes over again.
    SceneManager::UnloadSceneAsync(b);
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
}

TEST_F(SceneTest, ObjectsMadeWhileABuilderRunsGoToTheSceneBeingBuilt) {
    // The builder makes objects directly, through a template, and from an Awake.
    Resources::RegisterTemplate("Tests/Core/Lamp", [](Transform* parent) { return GameObject::Create("Lamp", parent); });
    SceneManager::RegisterBuilder("Room", [](Scene&) {
        GameObject::Create("floor");
        Instantiate(*Resources::LoadTemplate("Tests/Core/Lamp"));
        // The awake hook runs inside AddComponent, so "spawned" is made while the builder is still
        // running and must land in the same scene.
        GameObject::Create("spawner")->AddComponent<Probe>("spawner", Probe::Hooks{.awake = [](Probe&) { GameObject::Create("spawned"); }});
    });
    // Hall is active during the load, so an object placed by the active scene instead of the scene
    // under construction would turn up in its root list.
    Scene* hall = SceneManager::CreateScene("Hall");
    SceneManager::SetActiveScene(hall);
    auto op = SceneManager::LoadSceneAsync("Room");
    RunFrames(1);
    Scene* room = op->GetScene();
    ASSERT_NE(room, nullptr);
    Strings names;
    for (GameObject* go : room->RootObjects()) names.push_back(go->Name());
    // Roots are listed in the order they were created. Instantiate adds "(Clone)" to the
    // template's name, and with no parent given the copy is a root.
    EXPECT_EQ(names, (Strings{"floor", "Lamp(Clone)", "spawner", "spawned"}));
    EXPECT_TRUE(hall->RootObjects().empty());
    EXPECT_EQ(SceneManager::GetActiveScene(), hall) << "a load does not change the active scene";
    // The redirection lasts only as long as the builder; afterwards new roots go to the active
    // scene again.
    EXPECT_EQ(GameObject::Create("later")->scene(), hall);
}

TEST_F(SceneTest, SceneUnloadedWhileAnotherLoadsEndsCleanly) {
    RegisterTwoLevel("Old");
    RegisterTwoLevel("New");
    SceneManager::LoadSceneAsync("Old");
    RunFrames(1);
    Scene* old = SceneManager::GetSceneByName("Old");
    ASSERT_NE(old, nullptr);
    std::shared_ptr<AsyncOperation> load, unload;
    // Both requests come from the same running frame, so neither may take effect before the next
    // one.
    RequestDuringAFrame([&] {
        load = SceneManager::LoadSceneAsync("New");
        unload = SceneManager::UnloadSceneAsync(old);
    });
    EXPECT_FALSE(load->IsDone());
    EXPECT_FALSE(unload->IsDone());
    TakeTrace();
    RunFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0), load->GetScene());
    EXPECT_EQ(SceneManager::GetSceneByName("Old"), nullptr);
    EXPECT_EQ(Count("OldChild.OnDestroy"), 1u);
    EXPECT_EQ(Count("loaded New"), 1u);
    RunFrames(1);
    EXPECT_EQ(Count("NewChild.Start"), 1u);
    // Old was also updated in the requesting frame, but that trace was taken. The one Update left
    // is from the frame at whose end Old was destroyed.
    EXPECT_EQ(Count("Old.Update"), 1u) << "the old scene lived to the end of its last frame only";
}

TEST_F(SceneTest, ReloadingASceneThatIsUnloadingBuildsAFreshCopy) {
    RegisterTwoLevel("A");
    SceneManager::LoadSceneAsync("A");
    RunFrames(1);
    Scene* a = SceneManager::GetSceneByName("A");
    SceneManager::UnloadSceneAsync(a);
    // Accepted although the old copy still exists, because an unloading scene has already given up
    // its name. The trace is not taken in this test, so the counts cover both copies: two Awakes,
    // and one OnDestroy from the old one.
    auto reload = SceneManager::LoadSceneAsync("A");
    RunFrames(1);
    ASSERT_TRUE(reload->IsDone());
    ASSERT_NE(reload->GetScene(), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(Count("A.Awake"), 2u);
    EXPECT_EQ(Count("A.OnDestroy"), 1u);
}

}  // namespace
