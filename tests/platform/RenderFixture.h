#pragma once
// A headless target and a camera that shows 100 pixels per world unit, so tests can
// place sprites in world units and check pixels of a real software-rendered frame.
#include <memory>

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

namespace testing_support {

class RenderFixture : public EngineFixture {
protected:
    static constexpr int kSize = 200;  // pixels; the view spans -1..1 world units
    static constexpr engine::Color32 kBackground{0, 0, 0, 255};

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(kSize, kSize);
        backend = engine::RenderBackend::CreateHeadless(kSize, kSize);
        ASSERT_TRUE(backend);
        auto* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.f);
        camera->SetBackgroundColor(engine::Color::Black());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        backend.reset();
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
};

}  // namespace testing_support
