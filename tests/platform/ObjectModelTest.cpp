/*
 * Checks the order of lifecycle callbacks, references to destroyed objects, reparenting and
 * component lookup in the object model. Recorder components append a tagged line to one shared log
 * at each callback, so a test compares the whole log with the sequence it expects. Frames advance
 * only through RunFrames, which lets a test separate what happens at once, such as Awake, from
 * what waits for a frame, such as Start or the effect of Destroy.
 */
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_log.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ".Start"); }
    void Update() override { g_log.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_log.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class ObjectModelTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The log is a global that outlives each fixture, so entries from an earlier test would
        // otherwise break the exact comparisons.
        g_log.clear();
    }
};

TEST_F(ObjectModelTest, LifecycleRunsInOrderParentFirstAndChildrenFirstOnTheWayOut) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    // Awake and OnEnable run inside AddComponent, before any frame; Start is absent until the
    // first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    g_log.clear();
    RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
    g_log.clear();
    Destroy(parent);
    EXPECT_TRUE(g_log.empty()) << "destroy waits for the end of the frame";
    // The doomed objects still get a full Update and LateUpdate in this frame. Teardown follows,
    // and every OnDisable comes before the first OnDestroy.
    RunFrames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                               "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(ObjectModelTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    go->AddComponent<Recorder>("r");
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(ObjectModelTest, RefReadsEmptyOnceTargetIsDestroyed) {
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>("r");
    Ref<GameObject> refGo(go);
    Ref<Recorder> refComp(r);
    Destroy(go);
    EXPECT_TRUE(refGo);
    RunFrames(1);
    EXPECT_FALSE(refGo);
    EXPECT_FALSE(refComp);
    GameObject* reused = GameObject::Create("new");  // may take the freed slot
    // An old reference must stay empty even if the new object sits in the same slot, so comparing
    // addresses alone would not be enough.
    EXPECT_FALSE(refGo);
    EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST_F(ObjectModelTest, SetParentKeepsOrResetsWorldPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 5, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalRotationZ(90);
    GameObject* kept = GameObject::Create("kept");
    kept->transform()->SetPosition({12, 5, 0});
    // Keeping the world placement means solving for local values: the parent's scale of 2 turns a
    // world scale of 1 into a local 1 / 2 = 0.5.
    kept->transform()->SetParent(parent->transform(), true);
    Vector3 w = kept->transform()->Position();
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.y, 5, 1e-4);
    EXPECT_NEAR(kept->transform()->LocalScale().x, 0.5f, 1e-5);

    GameObject* moved = GameObject::Create("moved");
    moved->transform()->SetLocalPosition({1, 0, 0});
    moved->transform()->SetParent(parent->transform(), false);
    Vector3 m = moved->transform()->Position();  // rotated 90°, scaled 2: (1,0) → (0,2)
    // The offset (0, 2) is added to the parent's position (10, 5), giving (10, 7); the inverse
    // below must return the local (1, 0).
    EXPECT_NEAR(m.x, 10, 1e-4);
    EXPECT_NEAR(m.y, 7, 1e-4);
    Vector3 back = parent->transform()->InverseTransformPoint(m);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(ObjectModelTest, GetComponentsRespectsInactiveSwitch) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    a->AddComponent<Recorder>("a");
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    std::vector<Recorder*> found;
    root->GetComponentsInChildren(found);
    // Only the component on "a" counts by default; passing true also brings in the one on the
    // inactive "b".
    EXPECT_EQ(found.size(), 1u);
    found.clear();
    root->GetComponentsInChildren(found, true);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(root->transform()->Find("b"), b->transform());
}

}  // namespace
