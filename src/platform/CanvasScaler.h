#pragma once
// CanvasScaler: decides the scale factor of the canvas on its object. With a constant
// pixel size the factor is fixed; scaling with the screen size compares the screen to a
// reference resolution (1080 × 1920 for this game) and blends the width and height
// ratios logarithmically by matchWidthOrHeight (0 = width, 1 = height).
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu);

    // The factor for a screen of this size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    void CopySettings(const CanvasScaler& from);

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
