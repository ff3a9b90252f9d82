#pragma once
// A render target and a camera that shows 100 pixels per world unit, so tests can place
// sprites in world units and check pixels of a real frame. The target is headless unless
// a test runs on every render path the game can take (OnEveryPath, then
// TW_ON_EVERY_RENDER_PATH(Suite)): headless, a software window, an accelerated window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/PixelBuffer.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"
#include "support/EngineFixture.h"

// Present in sanitizer builds only.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace testing_support {

enum class RenderPathCase { Headless, SoftwareWindow, AcceleratedWindow };

inline std::string RenderPathName(const testing::TestParamInfo<RenderPathCase>& info) {
    switch (info.param) {
        case RenderPathCase::Headless: return "Headless";
        case RenderPathCase::SoftwareWindow: return "SoftwareWindow";
        case RenderPathCase::AcceleratedWindow: return "AcceleratedWindow";
    }
    return "Unknown";
}

// Windows without a display: SDL's dummy driver, or its offscreen one for the GPU path
// (OpenGL through EGL; Mesa's software rasteriser on a machine without a GPU). The driver
// named in the environment comes back when this goes. The GPU driver keeps allocations
// past its unloading, which are not ours to report: the leak check pauses meanwhile.
class VideoDriverFor {
public:
    explicit VideoDriverFor(RenderPathCase path) : gpu_(path == RenderPathCase::AcceleratedWindow) {
        if (gpu_ && __lsan_disable) __lsan_disable();
        const char* was = std::getenv("SDL_VIDEODRIVER");
        had_ = was != nullptr;
        if (had_) was_ = was;
        if (path != RenderPathCase::Headless)
            setenv("SDL_VIDEODRIVER", path == RenderPathCase::AcceleratedWindow ? "offscreen" : "dummy", 1);
    }
    ~VideoDriverFor() {
        if (had_) setenv("SDL_VIDEODRIVER", was_.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
        if (gpu_ && __lsan_enable) __lsan_enable();
    }
    VideoDriverFor(const VideoDriverFor&) = delete;
    VideoDriverFor& operator=(const VideoDriverFor&) = delete;

private:
    bool gpu_;
    bool had_ = false;
    std::string was_;
};

// A target of the path's kind; a GPU path that fell back to software is reported by Path().
inline std::unique_ptr<engine::RenderBackend> MakeRenderTarget(RenderPathCase path, int width, int height) {
    using Kind = engine::WindowOptions::Path;
    if (path == RenderPathCase::Headless) return engine::RenderBackend::CreateHeadless(width, height);
    bool accelerated = path == RenderPathCase::AcceleratedWindow;
    return engine::RenderBackend::CreateWindow({"Tilewright", width, height, accelerated ? Kind::Accelerated : Kind::Software});
}

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kSize = 200;  // pixels; the view spans -1..1 world units
    static constexpr engine::Color32 kBackground{0, 0, 0, 255};

    virtual RenderPathCase Path() const { return RenderPathCase::Headless; }

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(kSize, kSize);
        if (!driver_) driver_ = std::make_unique<VideoDriverFor>(Path());
        backend.reset();
        backend = MakeRenderTarget(Path(), kSize, kSize);
        ASSERT_TRUE(backend);
        if (Path() == RenderPathCase::AcceleratedWindow && backend->Path() != engine::RenderPath::Accelerated)
            GTEST_SKIP() << "no GPU driver here: the window fell back to software";
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.f);
        camera->SetBackgroundColor(engine::Color::Black());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        backend.reset();
        driver_.reset();
        engine::Screen::SetSize(540, 960);
    }

    engine::PixelBuffer Shot() {
        engine::Renderer::BuildFrame(list, kSize, kSize);
        backend->Draw(list);
        engine::PixelBuffer pixels;
        EXPECT_TRUE(backend->ReadPixels(pixels));
        return pixels;
    }
    // The pixel under a world point of the test camera.
    static engine::Color32 At(const engine::PixelBuffer& pixels, engine::Vector2 world) {
        int x = static_cast<int>((world.x + 1) * kSize / 2);
        int y = static_cast<int>((1 - world.y) * kSize / 2);
        return pixels.GetPixel(x, y);
    }
    static std::shared_ptr<engine::Texture> Solid(engine::Color32 c, int size = 4) {
        engine::PixelBuffer pixels(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) pixels.SetPixel(x, y, c);
        return engine::Texture::Create(std::move(pixels));
    }
    // A textured sprite of side units, in one colour.
    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color32 c, float side) {
        return engine::Sprite::Create(Solid(c), 4.f / side);
    }
    engine::SpriteRenderer* AddSprite(const char* name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 position,
                                      engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }

    std::unique_ptr<engine::RenderBackend> backend;
    engine::Camera* camera = nullptr;
    engine::DrawList list;

private:
    std::unique_ptr<VideoDriverFor> driver_;
};

// A fixture whose tests run once on every render path.
template <class Fixture>
class OnEveryPath : public Fixture, public testing::WithParamInterface<RenderPathCase> {
protected:
    RenderPathCase Path() const override { return this->GetParam(); }
};

}  // namespace testing_support

#define TW_ON_EVERY_RENDER_PATH(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Paths, Suite,                                                                       \
                             testing::Values(testing_support::RenderPathCase::Headless,                          \
                                             testing_support::RenderPathCase::SoftwareWindow,                    \
                                             testing_support::RenderPathCase::AcceleratedWindow),                \
                             testing_support::RenderPathName)
