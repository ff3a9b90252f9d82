// Seeds: UI/*.json Game/Hexa/*.json
// Dictionary: json.dict
// A sprite's side file (pivot, pixels per unit, nine-slice border) on a small picture,
// and the meshes the interface kit builds from it, simple and sliced.
#include "FuzzTarget.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace {
std::shared_ptr<engine::Texture> Picture() {
    static auto texture = [] {
        engine::PixelBuffer pixels(24, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x) pixels.SetPixel(x, y, {uint8_t(x * 10), uint8_t(y * 15), 90, uint8_t(x + y > 6 ? 255 : 0)});
        return engine::Texture::Create(std::move(pixels));
    }();
    return texture;
}

engine::Image* Panel() {
    static engine::Image* image = [] {
        engine::GameObject* go = engine::GameObject::CreateUI("Panel");
        engine::DontDestroyOnLoad(go);
        return go->AddComponent<engine::Image>();
    }();
    return image;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto doc = engine::JsonDocument::Parse(fuzz::Bytes(data, size));
    if (!doc) return 0;
    engine::Json side = doc->Root();
    auto sprite = engine::Sprite::FromPicture(Picture(), &side, "Fuzz");
    if (!sprite) fuzz::Broken("a picture with a side file made no sprite");
    sprite->GetBounds();
    for (engine::Vector2 p : sprite->Outline()) sprite->UvAt(p);
    engine::Image* image = Panel();
    image->SetSprite(sprite);
    engine::UiMesh mesh;
    for (auto type : {engine::Image::Type::Simple, engine::Image::Type::Sliced}) {
        image->SetType(type);
        image->PopulateMesh(mesh, 1);
    }
    return 0;
}
