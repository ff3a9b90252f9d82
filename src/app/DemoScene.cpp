/*
 * Builds a fixed picture out of engine objects in one pass. BuildDemoScene makes the camera, then
 * calls one builder for each group: the board, the masked piece, the plain shapes and the text
 * panel. The builders keep no pointers to what they create; the board and the piece share HexCell
 * and kHexRadius, so their cells stay on the same grid. Sorting orders layer the groups: 0 for
 * tiles, 1 for shapes, 2 for the picture and 10 for the canvas.
 */
#include "app/DemoScene.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"

namespace app {

namespace {
constexpr float kCameraSize = 4.8f;
constexpr float kHexRadius = 0.5f;
constexpr engine::Color kBackground = engine::Color::Hex(0x1d2b45);
constexpr engine::Color kTile = engine::Color::Hex(0x3c5a8a);
constexpr int kPictureSize = 256;

// Diagonal colour bands, so the masked picture shows clearly which part lies where.
std::shared_ptr<engine::Texture> MakePicture() {
    engine::PixelBuffer pixels(kPictureSize, kPictureSize);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // x + y is constant along a diagonal, so each band is 32 steps wide and the three
            // colours repeat every 96: pixel (40, 30) gives 70 / 32 = 2, the third colour.
            int band = ((x + y) / 32) % 3;
            // Runs from 120 at x = 0 to 254 at x = 255, so the cast to a byte never overflows.
            auto shade = static_cast<uint8_t>(120 + (x * 135) / kPictureSize);
            engine::Color32 c = band == 0 ? engine::Color32{shade, 90, 60, 255}
                              : band == 1 ? engine::Color32{250, 200, 70, 255}
                                          : engine::Color32{60, 160, shade, 255};
            pixels.SetPixel(x, y, c);
        }
    return engine::Texture::Create(std::move(pixels));
}

// Centre of a flat-topped hexagon cell, with kHexRadius measured from centre to corner. Columns
// lie 0.75 apart and rows about 0.866; odd columns sit half a row higher, so cell (1, 1) is at
// about (0.75, 1.3).
engine::Vector3 HexCell(int column, int row) {
    float h = std::sqrt(3.f) * kHexRadius;
    return {column * 1.5f * kHexRadius, row * h + (column % 2 ? h / 2 : 0), 0};
}

void AddRenderer(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite, engine::Color color, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(color);
    r->SetSortingOrder(order);
}

void BuildBoard() {
    // Slightly smaller than the grid's cells, which leaves a thin gap between tiles. The masks of
    // the piece use the full radius instead, so that its picture runs on unbroken from cell to
    // cell.
    auto hexagon = engine::Sprite::Hexagon(kHexRadius * 0.94f);
    auto* board = engine::GameObject::Create("Board");
    // Seven columns span 6 * 0.75 = 4.5, so -2.25 centres the board on x = 0.
    board->transform()->SetPosition({-2.25f, -1.5f, 0});
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 5; ++r) {
            auto* tile = engine::GameObject::Create("Tile", board->transform());
            tile->transform()->SetLocalPosition(HexCell(c, r));
            AddRenderer(tile, hexagon, kTile, 0);
        }
}

// A piece: hexagon masks for its cells and the picture behind them.
void BuildPiece() {
    auto* piece = engine::GameObject::Create("Piece");
    // Relative to the board this is (1.5, 0.9), almost exactly its cell (2, 1). An even column
    // keeps the half-row shifts of piece and board in step.
    piece->transform()->SetPosition({-0.75f, -0.6f, -2});
    auto mask = engine::Sprite::Hexagon(kHexRadius);
    const int cells[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}};
    for (auto& cell : cells) {
        auto* go = engine::GameObject::Create("Cell", piece->transform());
        go->transform()->SetLocalPosition(HexCell(cell[0], cell[1]));
        go->AddComponent<engine::SpriteMask>()->SetSprite(mask);
    }
    auto* picture = engine::GameObject::Create("Sprite", piece->transform());
    // About the middle of the cell centres, which reach from 0 to 1.5 across and from 0 to 1.73
    // up.
    picture->transform()->SetLocalPosition({0.75f, 0.9f, 0});
    auto* r = picture->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprite::Create(MakePicture(), 80.f));
    // Without this the whole square picture would show, not just the part under the five hexagons.
    r->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    r->SetSortingOrder(2);
}

void BuildShapes() {
    auto* shapes = engine::GameObject::Create("Shapes");
    shapes->transform()->SetPosition({0, 3.2f, 0});
    AddRenderer(engine::GameObject::Create("Triangle", shapes->transform()), engine::Sprite::Triangle(1.2f), engine::Color::Hex(0xf06f5a), 1);
    auto* square = engine::GameObject::Create("Square", shapes->transform());
    square->transform()->SetLocalPosition({1.6f, 0, 0});
    square->transform()->SetLocalRotationZ(20);
    AddRenderer(square, engine::Sprite::Square(1.f), engine::Color::Hex(0x7bd389), 1);
    auto* down = engine::GameObject::Create("TriangleDown", shapes->transform());
    down->transform()->SetLocalPosition({-1.6f, 0, 0});
    AddRenderer(down, engine::Sprite::Triangle(1.2f, false), engine::Color::Hex(0xf2c14e), 1);
}

void BuildPanel() {
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* panel = engine::GameObject::CreateUI("Panel", canvasObject->transform());
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    rect->SetAnchors({0.1f, 0.04f}, {0.9f, 0.14f});
    // With no size added to the anchors, the panel is exactly their area: 80% of the canvas width
    // and 10% of its height.
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0xe8e4d8, 0.9f));
    auto* label = engine::GameObject::CreateUI("Label", panel->transform());
    static_cast<engine::RectTransform*>(label->transform())->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->SetFont(engine::Resources::LoadFont("Fonts/Main", 64));
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::Hex(0x1d2b45));
    text->SetText("Tile<color=#e0603c>wright</color>");
}
}  // namespace

void BuildDemoScene() {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kCameraSize);
    camera->SetBackgroundColor(kBackground);
    BuildBoard();
    BuildPiece();
    BuildShapes();
    BuildPanel();
}

}  // namespace app
