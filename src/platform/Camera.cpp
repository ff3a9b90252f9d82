/*
 * Maps points between the world, screen pixels and render-target pixels for an orthographic view,
 * and renders that view off screen. The point conversions rest on one factor, UnitsPerPixel, which
 * follows from the view's height and the current target size. Enabling or disabling a camera adds
 * it to or removes it from the renderer's list, which main() searches.
 */
#include "platform/Camera.h"

#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Texture.h"

namespace engine {

Camera* Camera::main() {
    const auto& cameras = Renderer::Cameras();
    for (Camera* c : cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::OrthographicSize() const {
    // Without a usable fit area or width the plain size counts; a width of zero would make the
    // aspect zero and divide by it below. A 10 × 10 area on 1080 × 1920 has aspect 0.5625, so
    // showing its width takes a height of 17.8 and the result is 8.9.
    if (fitArea_.x <= 0 || fitArea_.y <= 0 || PixelWidth() <= 0) return orthographicSize_;
    float aspect = static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
    return std::max(fitArea_.y, fitArea_.x / aspect) / 2;
}

// A target size of zero or less falls back to the screen, each axis for itself.
int Camera::PixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : Screen::Width(); }
int Camera::PixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : Screen::Height(); }

void Camera::SetTargetSize(int width, int height) const {
    targetWidth_ = width;
    targetHeight_ = height;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform()->Position();
    float unit = UnitsPerPixel();
    return {eye.x + (screen.x - PixelWidth() / 2.f) * unit, eye.y + (screen.y - PixelHeight() / 2.f) * unit,
            eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform()->Position();
    float unit = UnitsPerPixel();
    return {(world.x - eye.x) / unit + PixelWidth() / 2.f, (world.y - eye.y) / unit + PixelHeight() / 2.f,
            world.z - eye.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return {ScreenToWorldPoint(Vector3(screen)), {0, 0, 1}}; }

Vector2 Camera::WorldToTarget(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x, static_cast<float>(PixelHeight()) - s.y};
}

PixelBuffer Camera::RenderToPixels(int width, int height) {
    PixelBuffer pixels;
    auto backend = RenderBackend::CreateHeadless(width, height);
    // Without a headless backend the result stays empty, which RenderToTexture turns into null.
    if (!backend) return pixels;
    DrawList list;
    Renderer::BuildCamera(*this, list, width, height);
    backend->Draw(list);
    backend->ReadPixels(pixels);
    return pixels;
}

std::shared_ptr<Texture> Camera::RenderToTexture(int width, int height) {
    PixelBuffer pixels = RenderToPixels(width, height);
    if (pixels.Empty()) return nullptr;
    return Texture::Create(std::move(pixels));
}

void Camera::OnEnable() { Renderer::AddCamera(this); }
void Camera::OnDisable() { Renderer::RemoveCamera(this); }

}  // namespace engine
