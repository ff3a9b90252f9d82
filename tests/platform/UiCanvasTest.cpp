/*
 * Checks that canvases decide consistently what is drawn on top, what a raycast hits and how large
 * things are. A test builds a small tree of canvases and images, then either renders it with Shot
 * and samples pixels, or asks RaycastAll, EffectiveAlpha or the layout directly. Positions are
 * screen pixels with the origin at the bottom left, and the centre of the 200-pixel target is
 * (100, 100). Canvas settings that affect size need UpdateLayout before positions or scale are
 * read.
 */
#include <vector>

#include "platform/CanvasScaler.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/UiFixture.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class UiCanvasTest : public testing_support::UiFixture {};

// Tests that look at rendered pixels are parameterised and repeat for each render path. Those that
// examine only layout, hits or alpha use the plain fixture and run once.
class UiCanvasTestPixels : public testing_support::OnEveryPath<UiCanvasTest> {};
TW_ON_EVERY_RENDER_PATH(UiCanvasTestPixels);

// Both images cover the centre, so the sampled pixel shows which canvas was drawn last. Red is
// created first but has the higher order, which rules out creation order as the cause. Raising
// blue from 1 to 10 afterwards must take effect on the next render.
TEST_P(UiCanvasTestPixels, HigherSortOrderDrawsLaterWhateverTheCreationOrder) {
    Canvas* red = AddCanvas("Red", 5);
    Canvas* blue = AddCanvas("Blue", 1);
    AddImage("R", red->transform(), {100, 100}, {}, Color(1, 0, 0));
    AddImage("B", blue->transform(), {100, 100}, {}, Color(0, 0, 1));
    EXPECT_EQ(Pixel(Shot(), 100, 100), kRed);

    blue->SetSortingOrder(10);
    EXPECT_EQ(Pixel(Shot(), 100, 100), kBlue);
}

// Even an order of -100 keeps the canvas in front of the sprite, since sorting orders rank
// canvases against each other and not against the world. The point (10, 10) lies outside the
// 40-unit image and shows the sprite.
TEST_P(UiCanvasTestPixels, CanvasesDrawAboveTheWorld) {
    AddSprite("World", SolidSprite(kRed, 2.f), {0, 0, 0});
    AddImage("Ui", AddCanvas("Canvas", -100)->transform(), {40, 40}, {}, Color(0, 0, 1));
    PixelBuffer shot = Shot();
    EXPECT_EQ(Pixel(shot, 100, 100), kBlue);
    EXPECT_EQ(Pixel(shot, 10, 10), kRed);
}

TEST_F(UiCanvasTest, RaycastListsTopmostFirstByCanvasOrderThenDrawingOrder) {
    Canvas* low = AddCanvas("Low", 0);
    Canvas* high = AddCanvas("High", 3);
    Image* back = AddImage("Back", low->transform(), {100, 100});
    Image* front = AddImage("Front", low->transform(), {100, 100});
    Image* child = AddImage("Child", back->transform(), {50, 50});
    Image* top = AddImage("Top", high->transform(), {100, 100});
    std::vector<Graphic*> hits;
    Graphic::RaycastAll({100, 100}, hits);
    // Within a canvas the drawing order is depth first: back, its child, then front. Reversed,
    // that puts front before child, although child is deeper in the tree. The higher canvas comes
    // before all of them.
    EXPECT_EQ(hits, (std::vector<Graphic*>{top, front, child, back}));

    // The images span 50 to 150, so this point misses them. The vector still holds the earlier
    // hits when it is passed in, and the call has to clear it.
    Graphic::RaycastAll({10, 10}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(UiCanvasTest, RaycastSkipsNonTargetsGroupsThatLetRaysThroughInactiveAndMaskedGraphics) {
    // The graphics overlap at the centre and each is left out for a different reason: its own
    // target flag, a group on itself, a group on its parent, or an inactive object. What remains
    // is the clipped child, the viewport and the image at the bottom.
    Canvas* canvas = AddCanvas("Canvas", 0);
    Image* below = AddImage("Below", canvas->transform(), {100, 100});
    Image* label = AddImage("Label", canvas->transform(), {100, 100});
    label->SetRaycastTarget(false);
    Image* ghostPanel = AddImage("GhostPanel", canvas->transform(), {100, 100});
    ghostPanel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    AddImage("GhostChild", ghostPanel->transform(), {100, 100});
    Image* hidden = AddImage("Hidden", canvas->transform(), {100, 100});
    hidden->gameObject()->SetActive(false);
    // A viewport of 20 × 20 at the centre, with a large child that it clips.
    Image* viewport = AddImage("Viewport", canvas->transform(), {20, 20});
    viewport->gameObject()->AddComponent<Mask>();
    Image* clipped = AddImage("Clipped", viewport->transform(), {100, 100});

    std::vector<Graphic*> hits;
    Graphic::RaycastAll({100, 100}, hits);
    EXPECT_EQ(hits, (std::vector<Graphic*>{clipped, viewport, below}));
    // The viewport spans 90 to 110 while its child reaches 150. At x = 130 the child's own
    // rectangle is hit but the mask rejects it, so the image below is the one found.
    Graphic::RaycastAll({130, 100}, hits);  // inside the big images, outside the viewport
    EXPECT_EQ(hits, (std::vector<Graphic*>{below}));
}

TEST_F(UiCanvasTest, GroupAlphaMultipliesDownTheTreeUntilAGroupIgnoresItsParents) {
    Canvas* canvas = AddCanvas("Canvas", 0);
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    Image* panel = AddImage("Panel", canvas->transform(), {100, 100});
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    Image* icon = AddImage("Icon", panel->transform(), {20, 20});
    icon->SetAlpha(0.8f);

    struct Case { bool ignore; bool innerEnabled; float panel; float icon; };
    // With both groups active the panel gets 0.5 * 0.5 = 0.25, and the icon multiplies in its own
    // 0.8 for 0.2. Ignoring the parents drops the outer 0.5, and disabling the inner group drops
    // the inner 0.5. Both therefore give 0.5 and 0.4, for different reasons.
    const Case cases[] = {
        {false, true, 0.25f, 0.2f},
        {true, true, 0.5f, 0.4f},
        {false, false, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        inner->SetIgnoreParentGroups(c.ignore);
        inner->SetEnabled(c.innerEnabled);
        EXPECT_FLOAT_EQ(panel->EffectiveAlpha(), c.panel) << c.ignore << c.innerEnabled;
        EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), c.icon) << c.ignore << c.innerEnabled;
    }
}

TEST_P(UiCanvasTestPixels, GroupAlphaReachesThePixels) {
    Canvas* canvas = AddCanvas("Canvas", 0);
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* panel = AddImage("Panel", canvas->transform(), {100, 100});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    PixelBuffer shot = Shot();
    // White at a quarter over black.
    EXPECT_TRUE(Near(Pixel(shot, 100, 100), {64, 64, 64, 255})) << int(Pixel(shot, 100, 100).r);

    // At alpha 0 the canvas must leave the background untouched, which is compared exactly and
    // without tolerance.
    canvas->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Pixel(Shot(), 100, 100), kBackground);
}

// Counts the notices a component receives, so that a test can tell a real change from a repeated
// setting.
class GroupListener : public Component {
public:
    int notices = 0;
    void OnCanvasGroupChanged() override { ++notices; }
};

TEST_F(UiCanvasTest, GroupChangesNotifyComponentsBelowOnlyWhenSomethingChanged) {
    Canvas* canvas = AddCanvas("Canvas", 0);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The listener sits two levels below the group, with an object in between that has no group.
    // Notices have to travel through such objects.
    auto* deep = GameObject::CreateUI("Deep", GameObject::CreateUI("Mid", canvas->transform())->transform());
    auto* listener = deep->AddComponent<GroupListener>();
    auto* outside = GameObject::CreateUI("Outside")->AddComponent<GroupListener>();

    // The second call repeats the same value and must not send a notice, so four calls give three.
    // The object outside the canvas hears nothing.
    group->SetInteractable(false);
    group->SetInteractable(false);
    group->SetAlpha(0.3f);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(listener->notices, 3);
    EXPECT_EQ(outside->notices, 0);
    EXPECT_FALSE(CanvasGroup::StateAt(deep->transform()).interactable);
}

TEST_F(UiCanvasTest, ScalerMatchesWidthOrHeightAndTheRootRectIsTheScreenOverTheScale) {
    struct Case { int w, h; float match; float scale; };
    // The scale blends the two ratios as powers: (w / 1080)^(1 - match) * (h / 1920)^match. For
    // the square screen the ratios are 1 and 0.5625, and match 0.5 gives sqrt(0.5625) = 0.75, not
    // the average of 0.78.
    const Case cases[] = {
        {540, 960, 0.f, 0.5f},     // the game's reference at half size
        {540, 960, 1.f, 0.5f},
        {1080, 1080, 0.f, 1.f},    // a square screen: width decides...
        {1080, 1080, 1.f, 0.5625f},  // ...or height decides
        {1080, 1080, 0.5f, 0.75f},   // halfway in log space
    };
    for (const Case& c : cases) {
        // Each case starts from an empty engine so that no earlier canvas remains. The screen size
        // is set after the reset and before the layout that reads it.
        Engine::Reset();
        Screen::SetSize(c.w, c.h);
        auto* go = GameObject::CreateUI("Canvas");
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(c.match);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The root rectangle is measured in canvas units. At scale 0.5625 a height of 1080 pixels
        // becomes 1920 units, the full reference height.
        Vector2 size = canvas->rectTransform()->Size();
        EXPECT_NEAR(size.x, c.w / c.scale, 0.01f);
        EXPECT_NEAR(size.y, c.h / c.scale, 0.01f);
    }
}

TEST_P(UiCanvasTestPixels, ScaledCanvasLaysElementsOutInReferenceUnits) {
    auto* canvas = AddCanvas("Canvas", 0);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2);
    canvas->UpdateLayout();
    // 20 units at scale 2 cover 40 pixels around the centre.
    AddImage("Box", canvas->transform(), {20, 20}, {}, Color(1, 0, 0));
    PixelBuffer shot = Shot();
    // The box covers 80 to 120 pixels, so the samples at 118 and 122 lie just inside and just
    // outside its edge. At scale 1 the edge would already be at 110.
    EXPECT_EQ(Pixel(shot, 100 + 18, 100), kRed);
    EXPECT_EQ(Pixel(shot, 100 + 22, 100), kBackground);
}

TEST_P(UiCanvasTestPixels, ACanvasMovedUnderAnotherObjectStillCoversTheScreen) {
    Canvas* canvas = AddCanvas("Canvas", 0);
    AddImage("Box", canvas->transform(), {20, 20}, {}, Color(1, 0, 0));
    auto* holder = GameObject::Create("Holder");
    // An overlay canvas takes its place from the screen, so neither the offset nor the scale of
    // its new parent may show. With the scale of 3 the box would reach 130 and colour the second
    // sample at 115.
    holder->transform()->SetPosition({-500, 300, 0});
    holder->transform()->SetLocalScale({3, 3, 1});
    canvas->transform()->SetParent(holder->transform(), false);
    PixelBuffer shot = Shot();
    EXPECT_EQ(Pixel(shot, 100, 100), kRed);
    EXPECT_EQ(Pixel(shot, 100 + 15, 100), kBackground);
}

TEST_P(UiCanvasTestPixels, NestedCanvasDrawsWithItsParentUnlessItOverridesTheSorting) {
    Canvas* low = AddCanvas("Low", 0);
    Canvas* high = AddCanvas("High", 5);
    AddImage("Cover", high->transform(), {100, 100}, {}, Color(0, 0, 1));
    auto* popup = GameObject::CreateUI("Popup", low->transform());
    static_cast<RectTransform*>(popup->transform())->Stretch();
    auto* nested = popup->AddComponent<Canvas>();
    AddImage("Inner", popup->transform(), {40, 40}, {}, Color(1, 0, 0));
    // Without the override the nested canvas sorts with Low at 0 and is covered by the canvas at
    // 5. With the override its own order of 9 lifts it above both.
    EXPECT_EQ(Pixel(Shot(), 100, 100), kBlue);  // drawn as part of Low, under High
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    EXPECT_EQ(Pixel(Shot(), 100, 100), kRed);
    std::vector<Graphic*> hits;
    // Raycasts have to follow the same order as drawing, so that the image seen on top is also hit
    // first. The size is asserted before the first entry is read.
    Graphic::RaycastAll({100, 100}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->Name(), "Inner");
}

TEST_P(UiCanvasTestPixels, CameraCanvasCoversTheCameraViewInWorldUnits) {
    auto* canvas = AddCanvas("Canvas", 0);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The layout must run after the mode and camera are set, as the canvas then takes its size and
    // position from the camera's view. One pixel is 2 / 200 = 0.01 world units here, so x = 150 is
    // 50 pixels right of the centre, or 0.5.
    canvas->UpdateLayout();
    // The test camera shows -1..1 world units over 200 pixels.
    Vector3 world = canvas->ScreenToWorldPoint({150, 100});
    EXPECT_NEAR(world.x, 0.5f, 1e-4f);
    EXPECT_NEAR(world.y, 0.f, 1e-4f);
    // The image is 100 wide and shifted by 50, so it fills the right half from 100 to 200. Its
    // world position then agrees with the point converted above.
    Image* right = AddImage("Right", canvas->transform(), {100, 200}, {50, 0}, Color(0, 0, 1));
    EXPECT_NEAR(right->transform()->Position().x, 0.5f, 1e-4f);
    PixelBuffer shot = Shot();
    EXPECT_EQ(Pixel(shot, 150, 100), kBlue);
    EXPECT_EQ(Pixel(shot, 50, 100), kBackground);

    std::vector<Graphic*> hits;
    Graphic::RaycastAll({150, 100}, hits);
    EXPECT_EQ(hits, (std::vector<Graphic*>{right}));
    camera->SetEnabled(false);  // a camera canvas is not shown without its camera
    Graphic::RaycastAll({150, 100}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_P(UiCanvasTestPixels, MaskClipsChildrenToItsRectangle) {
    Canvas* canvas = AddCanvas("Canvas", 0);
    Image* viewport = AddImage("Viewport", canvas->transform(), {40, 40}, {}, Color(0, 0, 1));
    // Hiding the mask's own graphic must not stop it from clipping. The viewport spans 80 to 120,
    // and the content would reach 175 without the mask. The samples 30 pixels from the centre lie
    // in that difference.
    viewport->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    AddImage("Content", viewport->transform(), {150, 150}, {}, Color(1, 0, 0));
    PixelBuffer shot = Shot();
    EXPECT_EQ(Pixel(shot, 100, 100), kRed);
    EXPECT_EQ(Pixel(shot, 100 + 30, 100), kBackground);
    EXPECT_EQ(Pixel(shot, 100, 100 - 30), kBackground);
}

}  // namespace
