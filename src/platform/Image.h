#pragma once
// Image: a sprite laid into its rectangle. Simple stretches it (or fits it, keeping its
// aspect); sliced keeps the sprite's border strips at their size and stretches the
// middle (nine-slice); filled shows a part of it, cut horizontally, vertically or as a
// 360° sweep around the centre, by the fill amount. Without a sprite it is a flat colour.
#include <memory>

#include "platform/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal starts at Right or else at the left, Vertical at
    // Top or else at the bottom; Radial360 uses all four.
    enum class Origin { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Shown in place of the sprite while set (button state sprites).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    Origin FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(Origin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Divides the sprite's border sizes of a sliced image (2 draws the corners at half size).
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value > 0.01f ? value : 0.01f; }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) override;

private:
    struct Mapping;  // local rectangle to texture coordinates
    void Simple(UiMesh& mesh, Rect r, const Mapping& map) const;
    void Sliced(UiMesh& mesh, Rect r, const Mapping& map) const;
    void Filled(UiMesh& mesh, Rect r, const Mapping& map) const;
    void Radial(UiMesh& mesh, Rect r, const Mapping& map) const;
    Rect AspectFitted(Rect r) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    Origin fillOrigin_ = Origin::Bottom;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
