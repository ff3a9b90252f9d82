#pragma once
// Texture: pixels the renderer can draw from. The pixels stay in memory; a backend
// uploads them the first time a draw uses them and again whenever Version() moves on
// (text rendering replaces a text's pixels when the text changes).
#include <cstdint>
#include <memory>

#include "platform/PixelBuffer.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    // The longest side of a picture loaded from content: a larger one is scaled down to it
    // as it loads, keeping its shape. No screen of ours shows more, and SDL's renderer
    // read outside such pictures when they were drawn large.
    static constexpr int kMaxLoadSize = 2048;
    // The pixels as they load: scaled down to kMaxLoadSize when larger.
    static PixelBuffer WithinLoadLimit(PixelBuffer pixels);

    // rgba: width * height * 4 bytes, rows top to bottom. Null pixels give a blank texture.
    static std::shared_ptr<Texture> Create(int width, int height, const uint8_t* rgba = nullptr);
    static std::shared_ptr<Texture> Create(PixelBuffer pixels);
    // A 1 × 1 white texture: untextured shapes draw with it tinted by their colour.
    static const std::shared_ptr<Texture>& White();

    explicit Texture(PixelBuffer pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return pixels_.width; }
    int Height() const { return pixels_.height; }
    const PixelBuffer& Pixels() const { return pixels_; }
    // Replaces the pixels (the size may change); the next draw uploads them again.
    void SetPixels(PixelBuffer pixels);
    // The pixels to change in place, at their size; the next draw uploads them again.
    PixelBuffer& EditPixels() {
        ++version_;
        return pixels_;
    }
    void SetPixels(int width, int height, const uint8_t* rgba);

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode mode) { filter_ = mode; ++version_; }

    uint64_t Id() const { return id_; }
    uint32_t Version() const { return version_; }
    // Every pixel fully opaque; worked out on first asking after each change.
    bool IsOpaque() const;

    // Backends keep their uploaded copy by Id(); this hook tells them when to drop it.
    using ReleaseHook = void (*)(uint64_t id);
    static void SetReleaseHook(ReleaseHook hook);

private:
    PixelBuffer pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    uint64_t id_;
    uint32_t version_ = 1;
    mutable uint32_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine
