// Structural changes made from inside lifecycle calls: destroys, new components,
// deactivation and re-parenting while the engine is walking the tree or its lists.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectWorld.h"
#include "platform/Scene.h"
#include "platform/LifecycleProbe.h"

using namespace engine;
using testing_support::Probe;
using testing_support::Trace;

namespace {

using Strings = std::vector<std::string>;

class ObjectModelEdgeTest : public testing_support::ProbeFixture {};

// ---- Destroy from inside a lifecycle call --------------------------------------------

enum class Target { Self, Parent, Child };

struct DestroyCase {
    const char* when;  // the call of the middle object that destroys
    Target target;
};

// Each case names one call of the middle object and one target around it, so the twelve cases
// cover a destroy of the caller, of what holds it and of what it holds.
class DestroyInsideCallTest : public testing_support::ProbeFixture,
                              public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInsideCallTest, TargetAndItsChildrenGoAtTheEndOfTheFrameAndHearOnDestroyOnce) {
    const DestroyCase c = GetParam();
    const std::string when = c.when;
    GameObject* parent = GameObject::Create("parent");
    GameObject* middle = GameObject::Create("middle", parent->transform());
    GameObject* child = GameObject::Create("child", middle->transform());
    parent->AddComponent<Probe>("p");
    child->AddComponent<Probe>("c");
    // A Ref turns false once its object is freed, which makes it the way to ask afterwards; the
    // raw pointers may dangle by then. All three are taken before anything can be destroyed.
    Ref<GameObject> refs[] = {parent, middle, child};
    Ref<GameObject> target = c.target == Target::Self ? refs[1] : c.target == Target::Parent ? refs[0] : refs[2];
    bool fired = false;
    // Update would run the hook again each frame, so the flag limits it to one destroy. It also
    // proves later that the hook ran at all, without which a case could pass for the wrong reason.
    Probe::Hook destroyTarget = [&](Probe&) {
        if (fired) return;
        fired = true;
        if (GameObject* t = target.Get()) Destroy(t);
    };
    Probe::Hooks hooks;
    if (when == "Awake") hooks.awake = destroyTarget;
    if (when == "OnEnable") hooks.enable = destroyTarget;
    if (when == "Update") hooks.update = destroyTarget;
    if (when == "OnDestroy") hooks.destroy = destroyTarget;
    // Added last on purpose: on an active object Awake and OnEnable run inside AddComponent, so
    // the parent, the child and their probes must already be there to be destroyed.
    middle->AddComponent<Probe>("m", hooks);
    RunFrames(1);
    // In these cases nothing has been destroyed yet. Destroying the middle object triggers its
    // OnDestroy, and the hook then asks for another destroy while the first is being carried out.
    if (when == "OnDestroy") {
        EXPECT_TRUE(refs[0] && refs[1] && refs[2]);
        Destroy(middle);
        RunFrames(1);
    }
    ASSERT_TRUE(fired);

    const bool parentGone = c.target == Target::Parent;
    const bool middleGone = parentGone || c.target == Target::Self || when == "OnDestroy";
    // The child is gone in every case, as the target itself or because something above it goes.
    // Update with the child as target gives {false, false, true}; OnDestroy with the parent as
    // target gives true three times.
    const bool gone[] = {parentGone, middleGone, true};
    const char* tags[] = {"p", "m", "c"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tags[i]);
        EXPECT_EQ(!refs[i], gone[i]);
        // Exactly one call is expected even where an object is reached twice, as when the middle
        // object destroys itself from its own OnDestroy.
        EXPECT_EQ(Count(std::string(tags[i]) + ".OnDestroy"), gone[i] ? 1u : 0u);
    }
    RunFrames(1);  // nothing left to trip over
    // Each object holds one probe, so the bools add up to the number of probes lost. With only the
    // child gone, 3 - 1 = 2 are left.
    EXPECT_EQ(ObjectWorld::Get().LiveBehaviourCount(), static_cast<size_t>(3 - (gone[0] + gone[1] + gone[2])));
}

INSTANTIATE_TEST_SUITE_P(Calls, DestroyInsideCallTest,
                         ::testing::Values(DestroyCase{"Awake", Target::Self}, DestroyCase{"Awake", Target::Parent},
                                           DestroyCase{"Awake", Target::Child}, DestroyCase{"OnEnable", Target::Self},
                                           DestroyCase{"OnEnable", Target::Parent}, DestroyCase{"OnEnable", Target::Child},
                                           DestroyCase{"Update", Target::Self}, DestroyCase{"Update", Target::Parent},
                                           DestroyCase{"Update", Target::Child}, DestroyCase{"OnDestroy", Target::Self},
                                           DestroyCase{"OnDestroy", Target::Parent}, DestroyCase{"OnDestroy", Target::Child}));

TEST_F(ObjectModelEdgeTest, DestroyedBeforeItsFirstFrameNeverStarts) {
    // Made during an Update and destroyed in its own Awake: the destroy comes before it joins.
    GameObject* spawner = GameObject::Create("spawner");
    bool spawned = false;
    spawner->AddComponent<Probe>("s", Probe::Hooks{.update = [&spawned](Probe&) {
        // The exchange returns the old value, so the first Update spawns and later ones return
        // early. Without it each frame would add another doomed object and the count of 1 would
        // not hold.
        if (std::exchange(spawned, true)) return;
        GameObject::Create("doomed")->AddComponent<Probe>("doomed", Probe::Hooks{.awake = [](Probe& d) { Destroy(d.gameObject()); }});
    }});
    // One frame to spawn and destroy, and further ones in which a leftover entry in the start or
    // update list would show up.
    RunFrames(3);
    EXPECT_EQ(Count("doomed.Start"), 0u);
    EXPECT_EQ(Count("doomed.Update"), 0u);
    EXPECT_EQ(Count("doomed.OnDestroy"), 1u);
}

TEST_F(ObjectModelEdgeTest, ChildMadeInsideOnDestroyGoesWithItsParent) {
    GameObject* go = GameObject::Create("go");
    Ref<GameObject> late;
    // The new child hangs itself under a transform that is already being destroyed, after the
    // destroy was asked for, so the removal has to pick up children that appear while it runs.
    go->AddComponent<Probe>("go", Probe::Hooks{.destroy = [&late](Probe& p) { late = GameObject::Create("late", p.transform()); }});
    Destroy(go);
    RunFrames(1);
    ASSERT_TRUE(Count("go.OnDestroy"));
    EXPECT_FALSE(late) << "a child left behind would point at a freed parent";
    // A child that stayed in the engine's lists would be touched in this frame, after its parent
    // is gone.
    RunFrames(1);
}

// ---- New components and enable switches while the lists are walked -------------------

TEST_F(ObjectModelEdgeTest, ComponentAddedDuringUpdateJoinsAtTheStructuralPointAndStartsFirst) {
    GameObject* go = GameObject::Create("go");
    bool added = false;
    go->AddComponent<Probe>("a", Probe::Hooks{.update = [&added](Probe& p) {
        if (!std::exchange(added, true)) p.gameObject()->AddComponent<Probe>("b");
    }});
    // Drops a's Awake and OnEnable, which ran inside AddComponent, so the next trace holds only
    // the frame.
    TakeTrace();
    RunFrames(1);
    // b wakes after the Update pass and before LateUpdate, but it has not started, so it gets no
    // LateUpdate in this frame.
    EXPECT_EQ(TakeTrace(), (Strings{"a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    RunFrames(1);
    // Starts come before the whole Update pass, so b has started before even a, the older one, is
    // updated.
    EXPECT_EQ(TakeTrace(), (Strings{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ObjectModelEdgeTest, BehaviourDisablingItselfInStartDoesNotCostTheNextOneItsStart) {
    // Disabling takes a out of play while the start pass is walking its list. A walk that simply
    // went on by index could step over b, which would slide into the free place.
    GameObject::Create("a")->AddComponent<Probe>("a", Probe::Hooks{.start = [](Probe& p) { p.SetEnabled(false); }});
    GameObject::Create("b")->AddComponent<Probe>("b");
    GameObject::Create("c")->AddComponent<Probe>("c");
    TakeTrace();
    RunFrames(2);
    // OnDisable comes at once, in the middle of the start pass. After that a gets no Update in
    // either frame, while b and c get their full share in both.
    EXPECT_EQ(TakeTrace(), (Strings{"a.Start", "a.OnDisable", "b.Start", "c.Start", "b.Update", "c.Update", "b.LateUpdate",
                                    "c.LateUpdate", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
}

TEST_F(ObjectModelEdgeTest, DestroyComponentLeavesTheObjectAndEndsOnlyThatComponent) {
    GameObject* go = GameObject::Create("go");
    auto* kept = go->AddComponent<Probe>("kept");
    auto* doomed = go->AddComponent<Probe>("doomed");
    Ref<Probe> ref(doomed);
    RunFrames(1);
    TakeTrace();
    Destroy(doomed);
    EXPECT_TRUE(ref) << "waits for the end of the frame";
    RunFrames(1);
    // The component destroyed before this frame still gets its Update and LateUpdate in it;
    // OnDisable and OnDestroy follow only at the end. Code that destroys a component must expect
    // these last calls.
    EXPECT_EQ(TakeTrace(), (Strings{"kept.Update", "doomed.Update", "kept.LateUpdate", "doomed.LateUpdate", "doomed.OnDisable",
                                    "doomed.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), kept);
    EXPECT_EQ(go->Components().size(), 2u);  // the transform and the one kept

    // An object can't be without its transform, so this request is refused with a logged error and
    // the transform stays in place.
    Destroy(go->transform());
    RunFrames(1);
    EXPECT_TRUE(LoggedAt(LogLevel::Error, "Transform"));
    EXPECT_EQ(go->transform()->gameObject(), go);
}

// ---- Activation walks -----------------------------------------------------------------

TEST_F(ObjectModelEdgeTest, SetActiveFalseInsideOnEnableStopsTheActivationOfTheChildren) {
    GameObject* parent = GameObject::Create("parent");
    // Switched off before the probes are added, so their Awake and OnEnable wait for the
    // SetActive(true) below and land inside the walk under test.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    parent->AddComponent<Probe>("p", Probe::Hooks{.enable = [](Probe& p) { p.gameObject()->SetActive(false); }});
    parent->SetActive(true);
    // The parent's OnDisable follows inside its own OnEnable, and the child's probe hears nothing,
    // not even Awake, because the walk stops once the parent is off again.
    EXPECT_EQ(TakeTrace(), (Strings{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_FALSE(parent->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy());
    RunFrames(1);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(ObjectModelEdgeTest, ChildMovingDuringTheActivationWalkDoesNotCostItsSiblingsTheirActivation) {
    GameObject* elsewhere = GameObject::Create("elsewhere");
    // Each move upsets a walk by index in its own way. With the mover at index 1, leaving or going
    // last slides b into its place, where it could be skipped; going last also puts the mover
    // ahead of the walk again, and going first pushes "first" into the slot being visited.
    struct Move {
        const char* name;
        std::function<void(Transform*)> apply;
    } moves[] = {
        {"leaves", [elsewhere](Transform* t) { t->SetParent(elsewhere->transform(), false); }},
        {"goes last", [](Transform* t) { t->SetAsLastSibling(); }},
        {"goes first", [](Transform* t) { t->SetAsFirstSibling(); }},
    };
    for (auto& move : moves) {
        SCOPED_TRACE(move.name);
        // The tags are used again for each move, so counts from the round before would add up.
        Trace().clear();
        GameObject* parent = GameObject::Create("parent");
        parent->SetActive(false);
        GameObject::Create("first", parent->transform())->AddComponent<Probe>("first");
        GameObject* mover = GameObject::Create("mover", parent->transform());
        for (const char* tag : {"b", "c"}) GameObject::Create(tag, parent->transform())->AddComponent<Probe>(tag);
        // The mover's probe is added last but its object was created second, so it stands between
        // "first" and "b" with siblings on both sides.
        mover->AddComponent<Probe>("mover", Probe::Hooks{.enable = [&move](Probe& p) { move.apply(p.transform()); }});
        parent->SetActive(true);
        // A count of 1 rules out both faults: 0 would be a sibling passed over, 2 one visited
        // twice.
        for (const char* tag : {"first", "mover", "b", "c"}) EXPECT_EQ(Count(std::string(tag) + ".OnEnable"), 1u) << tag;
    }
}

TEST_F(ObjectModelEdgeTest, ChildLeavingDuringTheDeactivationWalkDoesNotSkipItsSibling) {
    GameObject* elsewhere = GameObject::Create("elsewhere");
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent->transform());
    GameObject* b = GameObject::Create("b", parent->transform());
    a->AddComponent<Probe>("a", Probe::Hooks{.disable = [elsewhere](Probe& p) {
        // Moves only while it is still under the old parent, so a later OnDisable under the new
        // one would not set off the move again.
        if (p.gameObject()->transform()->Parent() != elsewhere->transform()) p.transform()->SetParent(elsewhere->transform(), false);
    }});
    b->AddComponent<Probe>("b");
    parent->SetActive(false);
    // b comes right after a, so it is the one that slides into the free place when a leaves.
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_EQ(Count("b.OnDisable"), 1u);
    EXPECT_TRUE(a->ActiveInHierarchy()) << "it lives on under its new, active parent";
}

// Counts the notices and then runs the hook, in that order, so a hook can tell from the count
// which notice it is answering.
class ParentNotice : public Component {
public:
    std::function<void(ParentNotice&)> onNotice;
    int notices = 0;
    void OnTransformParentChanged() override {
        ++notices;
        if (onNotice) onNotice(*this);
    }
};

TEST_F(ObjectModelEdgeTest, ParentChangeNoticeReachesEveryChildThatStays) {
    GameObject* root = GameObject::Create("root");
    GameObject* newParent = GameObject::Create("newParent");
    std::vector<ParentNotice*> notices;
    // The component is added when its object is already under root, so that first parenting is not
    // counted and each count starts at 0.
    for (const char* name : {"a", "b", "c"}) notices.push_back(GameObject::Create(name, root->transform())->AddComponent<ParentNotice>());
    // The first child walks off on its first notice, so the walk loses its place.
    notices[0]->onNotice = [](ParentNotice& n) {
        // Its own move sends a second notice from inside the first. Without the test on the count,
        // the hook would answer that one too by asking for the move again.
        if (n.notices == 1) n.transform()->SetParent(nullptr, true);
    };
    // Moving root is a change for everything below it, so the notice goes to the children although
    // their direct parent stays the same.
    root->transform()->SetParent(newParent->transform(), true);
    EXPECT_EQ(notices[0]->notices, 2) << "once under root, once for its own move";
    EXPECT_EQ(notices[1]->notices, 1);
    EXPECT_EQ(notices[2]->notices, 1);
    EXPECT_EQ(root->transform()->ChildCount(), 2);
}

// ---- Hierarchy bookkeeping ------------------------------------------------------------

TEST_F(ObjectModelEdgeTest, SiblingIndexMovesWithinTheParentAndClampsOutOfRange) {
    GameObject* parent = GameObject::Create("parent");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, parent->transform());
    auto order = [&] {
        std::string s;
        for (Transform* t : parent->transform()->Children()) s += t->gameObject()->Name();
        return s;
    };
    Transform* c = parent->transform()->Find("c");
    // Each step starts from the order the one before left: abc, then 0 gives cab, 1 gives acb, 99
    // is cut to the last place and gives abc, and -4 is cut to 0 and gives cab.
    struct Step {
        int index;
        const char* expected;
    } steps[] = {{0, "cab"}, {1, "acb"}, {99, "abc"}, {-4, "cab"}};
    for (auto step : steps) {
        c->SetSiblingIndex(step.index);
        EXPECT_EQ(order(), step.expected) << step.index;
        // Each name is a single letter, so a letter's position in the string is also its sibling
        // index.
        EXPECT_EQ(c->GetSiblingIndex(), static_cast<int>(order().find('c')));
    }
    c->SetAsLastSibling();
    EXPECT_EQ(order(), "abc");

    // Roots are ordered within their scene.
    GameObject* r2 = GameObject::Create("r2");
    // The parent object made first is root 0, so the new root gets 1. Moving r2 to the front then
    // pushes the parent to 1.
    EXPECT_EQ(r2->transform()->GetSiblingIndex(), 1);
    r2->transform()->SetAsFirstSibling();
    EXPECT_EQ(r2->scene()->RootObjects().front(), r2);
    EXPECT_EQ(parent->transform()->GetSiblingIndex(), 1);
}

// Reads the transform from its destructor, so the transform has to be freed after the other
// components. The value is static because the instance is gone when the test looks at it.
struct FreedLast : Component {
    static inline Vector3 seen;
    ~FreedLast() override { seen = transform()->LocalPosition(); }
};

TEST_F(ObjectModelEdgeTest, ComponentsMayStillReadTheirTransformWhileBeingFreed) {
    GameObject* go = GameObject::Create("go");
    // A position away from the origin tells a real read from the zero the static starts with.
    go->transform()->SetLocalPosition({3, 4, 0});
    go->AddComponent<FreedLast>();
    Destroy(go);
    RunFrames(1);
    EXPECT_EQ(FreedLast::seen, (Vector3{3, 4, 0}));
}

}  // namespace
