#include "platform/Texture.h"

#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
Texture::ReleaseHook releaseHook = nullptr;

PixelBuffer CopyPixels(int width, int height, const uint8_t* rgba) {
    PixelBuffer pixels(width > 0 ? width : 0, height > 0 ? height : 0);
    if (rgba && !pixels.rgba.empty()) std::memcpy(pixels.rgba.data(), rgba, pixels.rgba.size());
    return pixels;
}
}  // namespace

Texture::Texture(PixelBuffer pixels) : pixels_(std::move(pixels)), id_(nextId++) {}

Texture::~Texture() {
    if (releaseHook) releaseHook(id_);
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

void Texture::SetReleaseHook(ReleaseHook hook) { releaseHook = hook; }

}  // namespace engine
