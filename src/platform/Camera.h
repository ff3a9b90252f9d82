#pragma once
// Camera: an orthographic view of the world. The camera looks along +z from its
// transform's position; orthographic size is half the view's height in world units.
// Screen points are pixels with the origin at the bottom left (as touches are); their
// z is the distance in front of the camera. Enabled cameras draw by depth, lowest first.
// A camera given a fit area sizes its view so that the whole area shows on any target:
// the orthographic size follows the target's shape (the narrower fit decides).
#include <algorithm>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PixelBuffer.h"

namespace engine {

class Texture;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Behaviour {
public:
    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float OrthographicSize() const;
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0 ? size : orthographicSize_; }
    // World units that must show whole, around the camera's position; zero turns it off.
    Vector2 FitArea() const { return fitArea_; }
    void SetFitArea(Vector2 area) { fitArea_ = {std::max(area.x, 0.f), std::max(area.y, 0.f)}; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }

    // The size of what the camera renders into: the screen, or the texture of a
    // render in progress.
    int PixelWidth() const;
    int PixelHeight() const;
    // World units per pixel.
    float UnitsPerPixel() const { return 2 * OrthographicSize() / static_cast<float>(PixelHeight()); }

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Starts on the camera's plane and points into the scene.
    Ray ScreenPointToRay(Vector2 screen) const;
    // A world point as a render-target position (pixels, origin top left).
    Vector2 WorldToTarget(Vector3 world) const;

    // Renders this camera's world once, off screen, at the given size.
    PixelBuffer RenderToPixels(int width, int height);
    std::shared_ptr<Texture> RenderToTexture(int width, int height);

    void OnEnable() override;
    void OnDisable() override;

    // The renderer sets the target size while it builds a frame.
    void SetTargetSize(int width, int height) const;

private:
    float orthographicSize_ = 5.f;
    Vector2 fitArea_;
    float depth_ = 0.f;
    Color background_ = Color::Hex(0x314d79);
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    mutable int targetWidth_ = 0;
    mutable int targetHeight_ = 0;
};

}  // namespace engine
