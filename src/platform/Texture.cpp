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

bool Texture::IsOpaque() const {
    if (opaqueVersion_ != version_) {
        opaque_ = !pixels_.Empty();
        for (size_t i = 3; opaque_ && i < pixels_.rgba.size(); i += 4) opaque_ = pixels_.rgba[i] == 255;
        opaqueVersion_ = version_;
    }
    return opaque_;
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

namespace {
// Cached weakly: a texture lives as long as something shows it.
std::unordered_map<std::string, std::weak_ptr<Texture>>& TextureCache() {
    static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    std::string key(path);
    if (auto cached = TextureCache()[key].lock()) return cached;
    std::string file = FilePath(path, ".png");
    PixelBuffer pixels;
    if (file.empty() || !Screenshot::LoadImage(file, pixels)) {
        Log::Warning("Resources - no texture at " + key);
        TextureCache().erase(key);
        return nullptr;
    }
    return AdoptTexture(path, std::move(pixels));
}

std::shared_ptr<Texture> Resources::AdoptTexture(std::string_view path, PixelBuffer pixels) {
    std::weak_ptr<Texture>& slot = TextureCache()[std::string(path)];
    if (auto cached = slot.lock()) return cached;
    auto texture = Texture::Create(std::move(pixels));
    slot = texture;
    return texture;
}

}  // namespace engine
