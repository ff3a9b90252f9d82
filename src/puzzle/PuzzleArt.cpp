#include "puzzle/PuzzleArt.h"

#include <cmath>
#include <string>
#include <utility>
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
        a.hexa = {Art("Game/Hexa/tile", hex()), Art("Game/Hexa/locked", hex()), Art("Game/Hexa/blank", hex()), hex(),
                  Art("Game/Hexa/slot", hex()),  Art("Game/Hexa/shadow", hex())};
        a.drawn = !a.hexa.tile->IsPolygon();
        auto square = [] { return engine::Sprite::Square(1); };
        auto up = [] { return engine::Sprite::Triangle(1, true); };
        auto down = [] { return engine::Sprite::Triangle(1, false); };
        a.square = {square(), square(), square(), square(), square(), square()};
        a.triangleUp = {up(), up(), up(), up(), up(), up()};
        a.triangleDown = {down(), down(), down(), down(), down(), down()};
        // Corner i sits at 60° × i: 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left, 5 lower right.
        const std::pair<int, int> corners[6] = {{2, 3}, {3, 4}, {0, 1}, {5, 0}, {1, 2}, {4, 5}};
        for (int i = 0; i < 6; ++i)
            a.edges[static_cast<size_t>(i)] = Art(("Game/Hexa/outline_" + std::to_string(i)).c_str(), Edge(corners[i].first, corners[i].second));
        return a;
    }();
    return art;
}

}  // namespace puzzle
