#include "platform/Texture.h"

#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
// Textures die on worker threads too (a dropped download), so the hook is read atomically.
std::atomic<Texture::ReleaseHook> releaseHook{nullptr};

PixelBuffer CopyPixels(int width, int height, const uint8_t* rgba) {
    PixelBuffer pixels(width > 0 ? width : 0, height > 0 ? height : 0);
    if (rgba && !pixels.rgba.empty()) std::memcpy(pixels.rgba.data(), rgba, pixels.rgba.size());
    return pixels;
}
}  // namespace

Texture::Texture(PixelBuffer pixels) : pixels_(std::move(pixels)), id_(nextId++) {}

Texture::~Texture() {
    if (ReleaseHook hook = releaseHook.load()) hook(id_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const uint8_t* rgba) {
    return std::make_shared<Texture>(CopyPixels(width, height, rgba));
}

std::shared_ptr<Texture> Texture::Create(PixelBuffer pixels) { return std::make_shared<Texture>(std::move(pixels)); }

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        return Create(1, 1, pixel);
    }();
    return white;
}

void Texture::SetPixels(PixelBuffer pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

void Texture::SetPixels(int width, int height, const uint8_t* rgba) { SetPixels(CopyPixels(width, height, rgba)); }

void Texture::SetReleaseHook(ReleaseHook hook) { releaseHook.store(hook); }

// Cached weakly: a texture lives as long as something shows it.
std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    std::string key(path);
    if (auto cached = cache[key].lock()) return cached;
    std::string file = FilePath(path, ".png");
    PixelBuffer pixels;
    if (file.empty() || !Screenshot::LoadImage(file, pixels)) {
        Log::Warning("Resources - no texture at " + key);
        cache.erase(key);
        return nullptr;
    }
    auto texture = Texture::Create(std::move(pixels));
    cache[key] = texture;
    return texture;
}

}  // namespace engine
