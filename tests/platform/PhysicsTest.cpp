/*
 * Casts rays at box colliders and checks which are hit, in what order and where. Boxes come from
 * one helper and most rays from another, which starts them at z = -10 and points them along +z, so
 * expected distances can be worked out from a box's near face. Later tests cover turned and scaled
 * boxes, world bounds, and the route from a screen pixel through a camera to a collider.
 */
#include "platform/Physics.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PhysicsTest : public testing_support::EngineFixture {
protected:
    // The position is local, so with a parent it is moved, turned and scaled by that parent; the
    // size goes to the collider and leaves the transform's scale alone.
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size = {1, 1, 1}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // A camera-like ray at (x, y) looking along +z from z = -10.
    static Ray Down(float x, float y) { return {{x, y, -10}, {0, 0, 1}}; }
};

TEST_F(PhysicsTest, RayThroughOverlappingBoxesHitsEveryOneNearestFirst) {
    BoxCollider* far = Box("far", {0, 0, 2});
    BoxCollider* nearBox = Box("near", {0.3f, 0, -2});
    BoxCollider* aside = Box("aside", {5, 0, 0});
    // The far box is created first, so creation order cannot pass for distance order. The near
    // face lies at -2 - 0.5 = -2.5, which is 7.5 from the start at -10.
    auto hits = Physics::RaycastAll(Down(0.2f, 0.1f), 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_FLOAT_EQ(hits[0].distance, 7.5f);
    EXPECT_FLOAT_EQ(hits[1].point.z, 1.5f);
    EXPECT_FLOAT_EQ(hits[1].point.x, 0.2f);
    EXPECT_EQ(hits[0].transform(), nearBox->transform());
    (void)aside;
}

TEST_F(PhysicsTest, BoxFollowsRotationAndScaleOfItsTransforms) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalPosition({10, 0, 0});
    BoxCollider* box = Box("diamond", {1, 0, 0}, {1, 1, 1}, parent->transform());
    box->transform()->SetLocalRotationZ(45);
    // World: a square of side 2 turned 45°, centred at (12, 0): its corners reach ±1.414.
    struct Case { Vector2 at; bool hit; };
    // A point is inside when |dx| + |dy| is at most 1.414. (12.95, 0.95) gives 1.9 and misses,
    // though it lies within the axis-aligned bounds; (2, 0) is where the box would be without the
    // parent's offset.
    const Case cases[] = {{{12, 0}, true}, {{13.3f, 0}, true}, {{12, -1.3f}, true}, {{13.6f, 0}, false},
                          {{12.95f, 0.95f}, false}, {{2, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Physics::RaycastAll(Down(c.at.x, c.at.y), 100).size(), c.hit ? 1u : 0u) << c.at.x << "," << c.at.y;
}

TEST_F(PhysicsTest, DisabledInactiveDistantAndEnclosingBoxesAreNotHit) {
    Box("disabled", {0, 0, 0})->SetEnabled(false);
    Box("inactive", {0, 0, 1})->gameObject()->SetActive(false);
    // Its near face is at 94.5, so 104.5 from the ray's start and past the reach of 100.
    Box("beyond reach", {0, 0, 95});
    // This box spans z from -10.5 to -9.5, so the ray starts inside it, which does not count as a
    // hit.
    Box("around the origin", {0, 0, -10});
    BoxCollider* hit = Box("hit", {0, 0, 3});
    auto hits = Physics::RaycastAll(Down(0, 0), 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, hit);
}

TEST_F(PhysicsTest, CenterOffsetsTheBoxAndRaycastGivesTheNearest) {
    BoxCollider* box = Box("offset", {0, 0, 0});
    box->SetCenter({3, 0, 0});
    Box("behind", {3, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Down(3, 0), 100, hit));
    EXPECT_EQ(hit.collider, box);
    // The box's transform is still at the origin, but its volume now spans x from 2.5 to 3.5, so a
    // ray through the origin misses.
    EXPECT_FALSE(Physics::Raycast(Down(0, 0), 100, hit));
    EXPECT_FALSE(Physics::Raycast({{3, 0, -10}, {0, 0, 0}}, 100, hit)) << "a ray with no direction hits nothing";
}

TEST_F(PhysicsTest, WorldBoundsEncloseTheTurnedBox) {
    BoxCollider* box = Box("b", {1, 2, 0}, {2, 2, 1});
    box->transform()->SetLocalRotationZ(45);
    Bounds b = box->WorldBounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5);
    EXPECT_NEAR(b.center.y, 2, 1e-5);
    EXPECT_NEAR(b.size.x, 2 * 1.41421356f, 1e-4);
    EXPECT_NEAR(b.size.z, 1, 1e-5);
}

// The game's path: a touch in pixels, the camera's ray through it, the box under it.
TEST_F(PhysicsTest, CameraRayThroughATouchFindsTheBoxUnderIt) {
    Screen::SetSize(540, 960);
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(5);  // 96 pixels a unit
    BoxCollider* cell = Box("cell", {1, 2, 0}, {0.5f, 0.5f, 0.2f});
    const float unit = 96;
    // The screen's centre (270, 480) is the camera's own position, so world (1, 2) falls on pixel
    // (366, 672).
    Vector2 overCell{270 + 1 * unit, 480 + 2 * unit};
    auto hits = Physics::RaycastAll(camera->ScreenPointToRay(overCell), 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, cell);
    EXPECT_NEAR(hits[0].point.x, 1, 1e-4);
    EXPECT_NEAR(hits[0].point.y, 2, 1e-4);
    // The cell reaches 0.25 units, or 24 pixels, from its centre; 30 pixels to the side is just
    // off it.
    EXPECT_TRUE(Physics::RaycastAll(camera->ScreenPointToRay({overCell.x + 30, overCell.y}), 100).empty());
}

}  // namespace
