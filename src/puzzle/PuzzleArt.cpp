#include "puzzle/PuzzleArt.h"

#include <cmath>
#include <vector>

#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace puzzle {

namespace {

using engine::Vector2;

// The content's picture for a view, else the flat shape. Pictures are made one unit
// across (corner to corner for hexagons), like the cells they cover.
std::shared_ptr<engine::Sprite> Art(const char* path, std::shared_ptr<engine::Sprite> fallback) {
    auto sprite = engine::Resources::LoadSprite(path);
    if (!sprite) return fallback;
    sprite->SetOutline(fallback->Outline());
    return sprite;
}

Vector2 HexCorner(int i, float radius) {
    float a = engine::Mathf::PI / 3 * static_cast<float>(i);
    return {radius * std::cos(a), radius * std::sin(a)};
}

// A band along the hexagon edge from corner a to corner b, on the inside.
std::shared_ptr<engine::Sprite> Edge(int a, int b) {
    Vector2 pa = HexCorner(a, 0.5f), pb = HexCorner(b, 0.5f);
    Vector2 qa = HexCorner(a, 0.43f), qb = HexCorner(b, 0.43f);
    return engine::Sprite::CreatePolygon({pa, pb, qb, qa}, "edge");
}

}  // namespace

const PuzzleArt& PuzzleArt::Get() {
    static const PuzzleArt art = [] {
        PuzzleArt a;
        auto hex = [] { return engine::Sprite::Hexagon(0.5f); };
        a.hexa = {Art("Game/Widgets/hexa_tile", hex()), Art("Game/Widgets/hexa_locked", hex()),
                  Art("Game/Widgets/hexa_blank", hex()), hex()};
        a.square = {engine::Sprite::Square(1), engine::Sprite::Square(1), engine::Sprite::Square(1), engine::Sprite::Square(1)};
        a.triangleUp = {engine::Sprite::Triangle(1, true), engine::Sprite::Triangle(1, true), engine::Sprite::Triangle(1, true),
                        engine::Sprite::Triangle(1, true)};
        a.triangleDown = {engine::Sprite::Triangle(1, false), engine::Sprite::Triangle(1, false),
                          engine::Sprite::Triangle(1, false), engine::Sprite::Triangle(1, false)};
        // Corner i sits at 60° × i: 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left, 5 lower right.
        a.edges = {Edge(2, 3), Edge(3, 4), Edge(0, 1), Edge(5, 0), Edge(1, 2), Edge(4, 5)};
        a.edgeShadow = engine::Sprite::Hexagon(0.5f);
        return a;
    }();
    return art;
}

}  // namespace puzzle
