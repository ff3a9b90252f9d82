/*
 * Turns a screen size into the number of pixels per canvas unit. The setters keep the factor and
 * the reference sizes above zero, as they are used as divisors and in logarithms.
 */
#include "platform/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetScaleFactor(float factor) { scaleFactor_ = std::max(factor, 0.01f); }

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = {std::max(resolution.x, 1e-3f), std::max(resolution.y, 1e-3f)};
}

void CanvasScaler::SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = std::max(ppu, 1e-3f); }

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    // An empty screen has no usable ratio, and its logarithm would not be finite.
    if (scaleMode_ == ScaleMode::ConstantPixelSize || screen.x <= 0 || screen.y <= 0) return scaleFactor_;
    float sx = screen.x / referenceResolution_.x;
    float sy = screen.y / referenceResolution_.y;
    // For a reference of 800 × 600 on a 1600 × 600 screen the ratios are 2 and 1: Expand gives 1,
    // Shrink 2, and a match of 0.5 gives about 1.41.
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps halving and doubling symmetric.
    return std::exp2(Mathf::Lerp(std::log2(sx), std::log2(sy), match_));
}

void CanvasScaler::CopySettings(const CanvasScaler& from) {
    scaleMode_ = from.scaleMode_;
    scaleFactor_ = from.scaleFactor_;
    referenceResolution_ = from.referenceResolution_;
    matchMode_ = from.matchMode_;
    match_ = from.match_;
    referencePixelsPerUnit_ = from.referencePixelsPerUnit_;
}

}  // namespace engine
