#pragma once
// Sprite: a region of a texture placed in the world. The pivot (normalised within the
// region) sits at the object's origin and pixelsPerUnit converts texture pixels to world
// units. Its outline is a convex polygon in local units: the shape a SpriteMask cuts.
// Sprites loaded from PNG get the convex hull of their opaque pixels as outline; polygon
// sprites made in code (hexagon, triangle, square, any convex outline) draw as that
// polygon in a flat colour, tinted by the renderer.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

class Json;
class Texture;

// Edges of a sliced sprite, in texture pixels, that keep their size when it stretches.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // region: texture pixels with the origin at the texture's lower left.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);
    // A flat polygon in local units; its points must form a convex outline (either winding).
    static std::shared_ptr<Sprite> CreatePolygon(std::vector<Vector2> outline, std::string name = "Polygon");
    // A flat-topped hexagon whose corners are radius from its centre.
    static std::shared_ptr<Sprite> Hexagon(float radius = 0.5f);
    // An equilateral triangle of the given side, pointing up or down, centred on its box.
    static std::shared_ptr<Sprite> Triangle(float side = 1.f, bool up = true);
    static std::shared_ptr<Sprite> Square(float side = 1.f);
    // A loaded picture: the whole texture, outlined by its opaque pixels, placed as its
    // side file says (pivot, pixels per unit, nine-slice border; see Resources::LoadSprite).
    // Without a side file (null): 100 pixels per unit, pivot centred.
    static std::shared_ptr<Sprite> FromPicture(std::shared_ptr<Texture> texture, const Json* sideFile, std::string name);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Rect TextureRect() const { return region_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder Border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }

    // The region in local units (pivot at the origin).
    Rect LocalRect() const { return localRect_; }
    // Local bounds of what the sprite draws.
    Bounds GetBounds() const;
    // Convex, counter-clockwise, local units.
    const std::vector<Vector2>& Outline() const { return outline_; }
    // Replaces the outline (convex points, either winding); fewer than three keeps the region.
    void SetOutline(std::vector<Vector2> outline);
    // What a renderer draws: the region's four corners, or the polygon of a polygon sprite.
    const std::vector<Vector2>& DrawShape() const { return polygon_ ? outline_ : corners_; }
    bool IsPolygon() const { return polygon_; }
    // Texture coordinate (0..1, origin top left) of a local point.
    Vector2 UvAt(Vector2 local) const;

    Sprite(std::shared_ptr<Texture> texture, Rect region, Vector2 pivot, float pixelsPerUnit);

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect region_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    Rect localRect_;
    std::vector<Vector2> corners_;
    std::vector<Vector2> outline_;
    bool polygon_ = false;
};

}  // namespace engine
