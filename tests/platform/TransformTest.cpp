// World placement through nested transforms and the layout of rect transforms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineFixture {
protected:
    // Compares x and y only; a difference in z goes unnoticed.
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    // The cast is unchecked, so pass only objects made by CreateUI, whose transform is a
    // RectTransform.
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    // A root panel of the given size, centred on the origin.
    static RectTransform* Panel(float w, float h) {
        RectTransform* r = Rect(GameObject::CreateUI("panel"));
        r->SetSizeDelta({w, h});
        return r;
    }
};

// Each level applies scale, then rotation, then translation, and the child's result is fed into
// the parent. Another order would give other numbers, because the parent's scale is not uniform.
TEST_F(TransformTest, NestedRotationAndNonUniformScaleCompose) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotationZ(90);
    parent->SetLocalScale({2, 1, 1});
    Transform* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalRotationZ(90);
    child->SetLocalScale({1, 3, 1});
    // (0,1) in the child: scaled (0,3), turned (-3,0), moved (-2,0) in the parent;
    // there scaled (-4,0), turned (0,-4), moved (10,-4).
    ExpectNear(child->TransformPoint({0, 1, 0}), {10, -4, 0});
    // The child's origin is (1, 0) in the parent: scaled to (2, 0), turned to (0, 2), moved to
    // (10, 2).
    ExpectNear(child->Position(), {10, 2, 0});
    EXPECT_NEAR(child->RotationZ(), 180, 1e-4);
    // The lossy scale is the product of the local scales, 3 × 1, and ignores the turn between
    // them. The real stretch along this axis is 6, the distance from (10, 2) to (10, -4).
    EXPECT_NEAR(child->LossyScale().y, 3, 1e-5);
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPointThroughThreeLevels) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetLocalPosition({3, -2, 0});
    a->SetLocalRotationZ(33);
    a->SetLocalScale({1.5f, 0.5f, 1});
    Transform* b = GameObject::Create("b", a)->transform();
    b->SetLocalPosition({-1, 4, 0});
    b->SetLocalRotationZ(-71);
    b->SetLocalScale({0.25f, 2, 1});
    Transform* c = GameObject::Create("c", b)->transform();
    c->SetLocalPosition({7, 0.5f, 0});
    c->SetLocalRotationZ(12);
    for (Vector3 p : {Vector3{0, 0}, Vector3{1, 0}, Vector3{-3.5f, 8}, Vector3{100, -40}}) {
        Vector3 world = c->TransformPoint(p);
        // The tolerance is wider than the default because rounding errors add up over three levels
        // in both directions.
        ExpectNear(c->InverseTransformPoint(world), p, 1e-3f);
    }
    // Moving the top level moves the cached world values below it.
    Vector3 before = c->Position();
    // The top has no parent, so its x going from 3 to 13 shifts everything below by 10 in world
    // space. Position was read just before, so a stale cached value would show here.
    a->SetLocalPosition({13, -2, 0});
    ExpectNear(c->Position(), before + Vector3{10, 0, 0});
}

TEST_F(TransformTest, SetPositionPlacesAChildAtTheWorldPointUnderAScaledTurnedParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalRotationZ(-40);
    parent->SetLocalScale({3, 0.5f, 1});
    Transform* child = GameObject::Create("child", parent)->transform();
    // The world point has to be taken back through the parent's move, turn and uneven scale to
    // find the local position.
    child->SetPosition({-2, 9, 0});
    ExpectNear(child->Position(), {-2, 9, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceTurnAndSizeUnderATurnedScaledParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalRotationZ(-40);
    // The scale is uniform on purpose: with the item turned 70 degrees against the parent, an
    // uneven one would cause a shear that position, rotation and scale cannot express.
    parent->SetLocalScale({3, 3, 1});
    Transform* item = GameObject::Create("item")->transform();
    item->SetLocalPosition({4, -1, 0});
    item->SetLocalRotationZ(30);
    item->SetLocalScale({2, 0.5f, 1});
    // One point away from the origin depends on position, rotation and scale together, so it
    // catches errors that the separate checks could miss.
    const Vector3 corner = item->TransformPoint({1, 1, 0});
    // The second pass takes the item back to the root, which also leaves its local values equal to
    // its world values for the last check.
    for (Transform* to : {parent, static_cast<Transform*>(nullptr)}) {
        SCOPED_TRACE(to ? "under the parent" : "back at the root");
        item->SetParent(to, true);
        EXPECT_EQ(item->Parent(), to);
        ExpectNear(item->Position(), {4, -1, 0});
        EXPECT_NEAR(item->RotationZ(), 30, 1e-3);
        EXPECT_NEAR(item->LossyScale().x, 2, 1e-4);
        EXPECT_NEAR(item->LossyScale().y, 0.5f, 1e-4);
        ExpectNear(item->TransformPoint({1, 1, 0}), corner);
    }
    // Without worldPositionStays the local values stay and the world ones follow the parent.
    item->SetParent(parent, false);
    ExpectNear(item->LocalPosition(), {4, -1, 0});
    // The local turn of 30 degrees is now added to the parent's -40.
    EXPECT_NEAR(item->RotationZ(), -10, 1e-3);
}

TEST_F(TransformTest, SetParentRefusesACycleAndSaysSo) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Transform* top = GameObject::Create("top")->transform();
    Transform* middle = GameObject::Create("middle", top)->transform();
    Transform* bottom = GameObject::Create("bottom", middle)->transform();
    // This would close a loop through middle, so the check must look at all ancestors and not just
    // the direct parent. The next call tries the shortest loop, an object under itself.
    top->SetParent(bottom);
    middle->SetParent(middle);
    middle->SetParent(top);  // already its parent: nothing to do, nothing to say
    // The sink holds a reference to the local list, so it is removed before the ASSERT below can
    // leave the test.
    Log::SetSink({});
    EXPECT_EQ(top->Parent(), nullptr);
    EXPECT_EQ(middle->Parent(), top);
    EXPECT_EQ(bottom->Parent(), middle);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("top"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("bottom"), std::string::npos) << errors[0];
}

// The margins are given as left, bottom, right, top. The pivot moves the child's own origin but
// must not move its edges, hence three different pivots.
TEST_F(TransformTest, StretchWithMarginsInsetsTheParentRectWhateverThePivot) {
    for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 1}, Vector2{1, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "pivot " << pivot.x << "," << pivot.y);
        RectTransform* parent = Panel(400, 300);
        RectTransform* child = Rect(GameObject::CreateUI("child", parent));
        child->SetPivot(pivot);
        child->Stretch(10, 20, 30, 40);
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right; the centred 400 by 300 parent
        // spans -200 to 200 and -150 to 150.
        ExpectNear(corners[0], {-200 + 10, -150 + 20, 0});
        ExpectNear(corners[2], {200 - 30, 150 - 40, 0});
        EXPECT_NEAR(child->Size().x, 360, 1e-4);
    }
}

TEST_F(TransformTest, SetSizeUnderStretchedAnchorsGivesThatSize) {
    RectTransform* parent = Panel(400, 300);
    RectTransform* child = Rect(GameObject::CreateUI("child", parent));
    child->SetAnchors({0, 0}, {1, 0.5f});
    child->SetSize({100, 50});
    EXPECT_NEAR(child->Size().x, 100, 1e-4);
    EXPECT_NEAR(child->Size().y, 50, 1e-4);
    // The size delta is the size minus the span of the anchors. They span 400 by 150 here, so 100
    // - 400 = -300 and 50 - 150 = -100.
    EXPECT_NEAR(child->SizeDelta().x, -300, 1e-4);
    EXPECT_NEAR(child->SizeDelta().y, -100, 1e-4);
}

TEST_F(TransformTest, CornerAnchoredChildFollowsItsParentsNewSize) {
    RectTransform* parent = Panel(400, 300);
    RectTransform* badge = Rect(GameObject::CreateUI("badge", parent));
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({20, 20});
    badge->SetAnchoredPosition({-10, -10});
    RectTransform* fill = Rect(GameObject::CreateUI("fill", badge));
    fill->Stretch(2, 2, 2, 2);
    // Resized only after both descendants are laid out, so the change must reach the badge and,
    // through it, the fill.
    parent->SetSizeDelta({800, 600});
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    ExpectNear(corners[2], {400 - 10, 300 - 10, 0});
    EXPECT_EQ(badge->AnchoredPosition(), (Vector2{-10, -10}));
    fill->GetWorldCorners(corners);
    // The badge's upper right corner is at (390, 290). Less its size of 20 and plus the margin of
    // 2, the fill starts at (372, 272).
    ExpectNear(corners[0], {400 - 10 - 20 + 2, 300 - 10 - 20 + 2, 0});
}

TEST_F(TransformTest, RectReparentedKeepsItsWorldPlaceOrItsAnchoredPosition) {
    RectTransform* left = Panel(200, 200);
    left->SetAnchoredPosition({-300, 0});
    RectTransform* right = Panel(100, 400);
    right->SetAnchoredPosition({250, 50});
    for (bool worldStays : {true, false}) {
        SCOPED_TRACE(worldStays);
        RectTransform* item = Rect(GameObject::CreateUI("item", left));
        item->SetAnchors({0, 0}, {0, 0});
        item->SetAnchoredPosition({30, 40});
        Vector3 world = item->Position();
        item->SetParent(right, worldStays);
        if (worldStays) {
            ExpectNear(item->Position(), world);
        } else {
            EXPECT_EQ(item->AnchoredPosition(), (Vector2{30, 40}));
            // The right panel is centred on (250, 50) and measures 100 by 400, so its lower left
            // corner, where the item is anchored, is (200, -150). Adding (30, 40) gives (230,
            // -110).
            ExpectNear(item->Position(), {250 - 50 + 30, 50 - 200 + 40, 0});
        }
        // Either way the anchored position and the local position agree afterwards.
        Vector2 anchored = item->AnchoredPosition();
        // Writing back the value just read must not move the item. If reparenting had updated only
        // one of the two positions, it would jump here.
        item->SetAnchoredPosition(anchored);
        ExpectNear(item->Position(), worldStays ? world : Vector3{230, -110, 0});
    }
}

}  // namespace
