#pragma once
// Interface tests: a headless 200 × 200 target (from RenderFixture) plus helpers that
// build overlay canvases and images in canvas units (1 unit = 1 pixel at scale 1).
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/RenderFixture.h"

namespace testing_support {

class UiFixture : public RenderFixture {
protected:
    engine::Canvas* AddCanvas(const char* name, int sortingOrder) {
        auto* go = engine::GameObject::CreateUI(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->UpdateLayout();
        return canvas;
    }
    // An image of the given size whose centre sits at pos from the parent's centre.
    engine::Image* AddImage(const char* name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 pos = {}, engine::Color color = engine::Color::White()) {
        auto* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        auto* image = go->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
    // The pixel at a screen point (origin bottom left).
    static engine::Color32 Pixel(const engine::PixelBuffer& shot, int x, int y) { return shot.GetPixel(x, kSize - 1 - y); }
    static bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 3) {
        auto d = [](int p, int q) { return p > q ? p - q : q - p; };
        return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
    }
};

}  // namespace testing_support
