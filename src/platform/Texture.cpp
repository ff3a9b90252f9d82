/*
 * Makes textures from pixels and loads them for Resources. LoadTexture looks a path up in a weak
 * cache, decodes the picture on a miss and passes it to AdoptTexture, which shrinks it to the load
 * limit and files the result under the same path. Pixel replacement moves a version on, and cached
 * answers such as opacity are checked against that version. Ids come from one atomic counter and
 * go to the release hook when a texture dies.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screenshot.h"

namespace engine {

namespace {
// Starts at 1 and only counts up, so two textures do not share an id even when one takes the
// other's address.
std::atomic<uint64_t> nextId{1};
// Textures die on worker threads too (a dropped download), so the hook is read atomically.
std::atomic<Texture::ReleaseHook> releaseHook{nullptr};

PixelBuffer CopyPixels(int width, int height, const uint8_t* rgba) {
    PixelBuffer pixels(width > 0 ? width : 0, height > 0 ? height : 0);
    // The copy length comes from the new buffer, so rgba must hold width * height * 4 bytes. A
    // size of zero or less leaves nothing to copy.
    if (rgba && !pixels.rgba.empty()) std::memcpy(pixels.rgba.data(), rgba, pixels.rgba.size());
    return pixels;
}

// Each new pixel is the average of the source pixels it covers, weighted by their alpha,
// so transparent neighbours do not darken an edge.
PixelBuffer ScaledDown(const PixelBuffer& from, int width, int height) {
    PixelBuffer to(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows y0 up to but not including y1 go into this one. Going from 3 rows to 2 gives 0..1
        // and 1..3, so no row is missed or used twice. The product is taken in 64 bits so it
        // cannot overflow an int.
        int y0 = static_cast<int>(int64_t{y} * from.height / height), y1 = static_cast<int>(int64_t{y + 1} * from.height / height);
        for (int x = 0; x < width; ++x) {
            int x0 = static_cast<int>(int64_t{x} * from.width / width), x1 = static_cast<int>(int64_t{x + 1} * from.width / width);
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    Color32 c = from.GetPixel(sx, sy);
                    // An opaque red pixel beside a clear black one sums to r = 255 * 255 and a =
                    // 255: the result is red 255 with alpha 255 / 2 = 127.
                    r += uint64_t{c.r} * c.a, g += uint64_t{c.g} * c.a, b += uint64_t{c.b} * c.a, a += c.a, ++n;
                }
            // A wholly transparent block has no weight to divide by; its pixel stays as the new
            // buffer made it.
            if (a == 0) continue;
            to.SetPixel(x, y, {static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                               static_cast<uint8_t>(a / n)});
        }
    }
    return to;
}

}  // namespace

PixelBuffer Texture::WithinLoadLimit(PixelBuffer pixels) {
    int longest = std::max(pixels.width, pixels.height);
    if (longest <= kMaxLoadSize) return pixels;
    // 4096 x 1024 becomes 2048 x 512. The floor of 1 keeps a very thin picture from vanishing:
    // 4096 x 1 would otherwise get height 0.
    int width = std::max(1, static_cast<int>(int64_t{pixels.width} * kMaxLoadSize / longest));
    int height = std::max(1, static_cast<int>(int64_t{pixels.height} * kMaxLoadSize / longest));
    return ScaledDown(pixels, width, height);
}

Texture::Texture(PixelBuffer pixels) : pixels_(std::move(pixels)), id_(nextId++) {}

Texture::~Texture() {
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // changes the hook.
    if (ReleaseHook hook = releaseHook.load()) hook(id_);
}

bool Texture::IsOpaque() const {
    // opaqueVersion_ starts at 0 and version_ at 1, so the first call does the scan. It reads each
    // fourth byte, the alpha, and stops at the first that is not 255; an empty texture is not
    // opaque.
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
    // Built on first use and shared by every caller, so changing its pixels would change all that
    // draws with it.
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
    // The [] adds an empty slot for a new path; the failure branch below erases it again.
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
    // A live texture for this path wins and the new pixels are dropped, so holders of the path
    // share one object.
    if (auto cached = slot.lock()) return cached;
    // Read before the move below empties pixels; needed to tell whether it was scaled.
    int width = pixels.width, height = pixels.height;
    auto texture = Texture::Create(Texture::WithinLoadLimit(std::move(pixels)));
    if (texture->Width() != width || texture->Height() != height)
        Log::Warning("Resources - " + std::string(path) + " is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than " + std::to_string(Texture::kMaxLoadSize) + " a side; scaled down to " +
                     std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()));
    slot = texture;
    return texture;
}

}  // namespace engine
