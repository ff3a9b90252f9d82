#pragma once
// Shadow: draws a copy of its graphic under it, shifted by the effect distance and
// tinted with the effect colour (buttons press onto their shadow by moving over it).
#include "platform/Graphic.h"

namespace engine {

class Shadow : public MeshEffect {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color) { color_ = color; }
    Vector2 EffectDistance() const { return distance_; }
    void SetEffectDistance(Vector2 distance) { distance_ = distance; }
    // Whether the copy's alpha is also multiplied by the graphic's own alpha.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

    void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
