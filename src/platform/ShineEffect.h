#pragma once
// ShineEffect: a bright slanted band that sweeps once across its graphic, left to right,
// each time Play() is called; it is clipped to the graphic's rectangle and fades out at
// its edges. Runs in real time, so it shines on while the game is paused.
#include "platform/Graphic.h"

namespace engine {

class ShineEffect : public MeshEffect {
public:
    void Play(float duration = 1.f);
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // 0 before the sweep, 1 when the band has left the graphic.
    float Progress() const { return duration_ > 0 ? Mathf::Clamp01(time_ / duration_) : 1.f; }

    Color ShineColor() const { return color_; }
    void SetShineColor(Color color) { color_ = color; }
    // Band width as a fraction of the graphic's width.
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = Mathf::Clamp(width, 0.01f, 1.f); }
    // Lean of the band from vertical, in degrees.
    float Slant() const { return slant_; }
    void SetSlant(float degrees) { slant_ = Mathf::Clamp(degrees, -60.f, 60.f); }

    void Update() override;
    void OnDisable() override { playing_ = false; }
    void ModifyMesh(UiMesh& mesh, const Graphic& graphic) override;

private:
    Color color_{1, 1, 1, 0.6f};
    float width_ = 0.25f;
    float slant_ = 20.f;
    float duration_ = 1.f;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
