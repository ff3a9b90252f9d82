#pragma once
// PixelBuffer: an RGBA image in memory, 8 bits per channel, rows top to bottom. Textures
// are made from one, screenshots and camera captures are read into one.
#include <cstdint>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Color32 GetPixel(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void SetPixel(int x, int y, Color32 c) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

}  // namespace engine
