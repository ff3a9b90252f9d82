#pragma once
// SpriteRenderer: draws a sprite at its object's transform, tinted by a colour. Renderers
// draw by sorting order (lowest first), then farther first. A renderer that is visible
// inside masks shows only inside the SpriteMasks of its mask scope: the nearest object,
// from its own upward, whose subtree holds enabled masks.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Sprite;

enum class SpriteMaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Behaviour {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { maskInteraction_ = interaction; }

    // World-space box around what the renderer draws; an empty box at the object's
    // position when it has no sprite.
    Bounds GetBounds() const;
    // The sprite's draw shape in world space, with flips applied; returns the point count.
    int WorldShape(Vector3* out, int capacity) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
