/*
 * Checks on each render path that sprite masks cut pictures to their shapes and that a picture
 * finds the right masks. Most tests build pieces, each an object with its masks and a picture as
 * children, and then compare pixels of the frame inside and outside the shapes. The pictures cover
 * the whole view, so where the background shows it is the masking that hid them. Which masks apply
 * depends on where mask and picture sit in the object tree, so the parent passed at creation
 * matters as much as the position.
 */
#include "platform/SpriteMask.h"
#include "platform/RenderFixture.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class RenderMaskTest : public testing_support::OnEveryPath<testing_support::RenderFixture> {
protected:
    // A piece: a picture covering the whole view, visible only inside the hexagon masks
    // of the piece's cells.
    Transform* AddPiece(Color32 color, std::initializer_list<Vector2> cells) {
        // The cells become the first children, in the order given, and the picture comes last.
        // DisabledMaskStopsRevealing relies on this when it picks a cell by its child index.
        auto* piece = GameObject::Create("Piece");
        for (Vector2 cell : cells) {
            auto* go = GameObject::Create("Cell", piece->transform());
            go->transform()->SetPosition(cell);
            go->AddComponent<SpriteMask>()->SetSprite(Sprite::Hexagon(0.4f));
        }
        auto* picture = AddSprite("Picture", SolidSprite(color, 2.f), {0, 0, 0}, piece->transform());
        picture->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        return piece->transform();
    }
};

TW_ON_EVERY_RENDER_PATH(RenderMaskTest);

TEST_P(RenderMaskTest, MaskedPictureShowsOnlyInsideItsHexagons) {
    // With 0.4 from centre to corner, the flat top edge lies 0.4 * 0.866 = 0.346 above the centre.
    // For the second hexagon that is y = 0.646, so 0.6 is inside and 0.75 outside. At 0.30 above
    // the first centre the slanted edge is about 0.227 to the right, so 0.33 is outside though
    // still within the box.
    AddPiece(kRed, {{-0.5f, 0}, {0.5f, 0.3f}});
    PixelBuffer shot = Shot();
    struct Case { Vector2 world; bool red; const char* where; };
    const Case cases[] = {
        {{-0.5f, 0}, true, "first hexagon's centre"},
        {{-0.85f, 0}, true, "near the first hexagon's left corner, inside"},
        {{0.5f, 0.3f}, true, "second hexagon's centre"},
        {{0.5f, 0.6f}, true, "inside the second hexagon near its top edge"},
        {{0, 0.8f}, false, "between the hexagons, inside the picture"},
        {{0.5f, 0.75f}, false, "just above the second hexagon's top edge"},
        {{-0.5f + 0.33f, 0.30f}, false, "inside the first hexagon's box, outside its slanted edge"},
        {{-0.95f, -0.9f}, false, "a corner of the picture"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(shot, c.world) == kRed, c.red) << c.where;
    // Not being red isn't enough: a hidden point must show the plain background, with no trace of
    // the picture blended in.
    for (const Case& c : cases) {
        if (!c.red) {
            EXPECT_EQ(At(shot, c.world), kBackground) << c.where;
        }
    }
}

// Both pictures cover the whole view. If the masks were shared, both would show through both
// hexagons and one colour would win at both points.
TEST_P(RenderMaskTest, EachPictureUsesOnlyTheMasksOfItsOwnScope) {
    AddPiece(kRed, {{-0.5f, 0}});
    AddPiece(kBlue, {{0.5f, 0}});
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBlue);
}

TEST_P(RenderMaskTest, MasksOfANestedObjectScopeOnlyWhenNoNearerScopeHasMasks) {
    Transform* piece = AddPiece(kRed, {{-0.5f, 0}});
    // A picture deeper down, whose own branch holds no mask: the piece's masks apply.
    auto* branch = GameObject::Create("Branch", piece);
    auto* deep = AddSprite("Deep", SolidSprite(kBlue, 2.f), {0, 0, 0}, branch->transform());
    deep->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // The piece's own red picture shows through the same hexagon, so the deep one needs the higher
    // order to be seen there.
    deep->SetSortingOrder(1);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kBlue);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBackground);

    // Now the branch has a mask of its own: it becomes the deep picture's scope.
    auto* own = GameObject::Create("OwnMask", branch->transform());
    own->transform()->SetPosition({0.5f, 0});
    own->AddComponent<SpriteMask>()->SetSprite(Sprite::Hexagon(0.4f));
    shot = Shot();
    // The nearer scope replaces the outer one and doesn't add to it: the deep picture is gone from
    // the piece's hexagon, and the red one below it shows again.
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBlue);
}

TEST_P(RenderMaskTest, MaskedPictureWithoutMasksDrawsNothingAndUnmaskedIgnoresMasks) {
    auto* lonely = AddSprite("Lonely", SolidSprite(kRed, 2.f), {0, 0, 0});
    lonely->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(At(Shot(), {0, 0}), kBackground);

    AddPiece(kBlue, {{0.5f, 0}});
    lonely->SetMaskInteraction(SpriteMaskInteraction::None);
    // Drawn below the piece, the unmasked picture fills the view around the blue hexagon, and the
    // piece's mask neither hides nor cuts it.
    lonely->SetSortingOrder(-1);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0.5f}), kRed);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBlue);
}

TEST_P(RenderMaskTest, DisabledMaskStopsRevealing) {
    Transform* piece = AddPiece(kRed, {{-0.5f, 0}, {0.5f, 0}});
    // Child 1 is the second cell, at x = 0.5. Its object stays active and just the mask component
    // is switched off, while the other cell goes on revealing.
    piece->GetChild(1)->gameObject()->GetComponent<SpriteMask>()->SetEnabled(false);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(shot, {0.5f, 0}), kBackground);
}

TEST_P(RenderMaskTest, TriangleAndSquareMasksCutTheirShapes) {
    auto* piece = GameObject::Create("Piece");
    auto* tri = GameObject::Create("Tri", piece->transform());
    tri->transform()->SetPosition({-0.5f, 0});
    tri->AddComponent<SpriteMask>()->SetSprite(Sprite::Triangle(0.8f, true));
    auto* sq = GameObject::Create("Sq", piece->transform());
    sq->transform()->SetPosition({0.5f, 0});
    // Turned by 45 degrees, the square reaches 0.6 * 1.414 / 2 = 0.424 up from its centre, so 0.38
    // is inside. The point 0.25 left and 0.25 up is within the unturned square but outside the
    // turned one, as 0.25 + 0.25 is more than 0.424.
    sq->transform()->SetLocalRotationZ(45);
    sq->AddComponent<SpriteMask>()->SetSprite(Sprite::Square(0.6f));
    AddSprite("Picture", SolidSprite(kRed, 2.f), {0, 0, 0}, piece->transform())
        ->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    PixelBuffer shot = Shot();
    EXPECT_EQ(At(shot, {-0.5f, 0}), kRed);
    EXPECT_EQ(At(shot, {-0.5f, 0.25f}), kRed);          // near the apex
    EXPECT_EQ(At(shot, {-0.75f, 0.15f}), kBackground);  // beside the apex
    EXPECT_EQ(At(shot, {0.5f, 0.38f}), kRed);           // a corner of the turned square
    EXPECT_EQ(At(shot, {0.25f, 0.25f}), kBackground);   // the unturned square's corner
}

}  // namespace
