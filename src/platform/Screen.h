#pragma once
// Screen: the size in pixels of what the frame renders into (the window's drawable or
// the headless target). The run loop keeps it current; tests may set it.
namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    // Pixels per logical point of the window (2 on a high-density display).
    static float PixelScale() { return pixelScale_; }
    static void SetSize(int width, int height, float pixelScale = 1.f) {
        width_ = width;
        height_ = height;
        pixelScale_ = pixelScale;
    }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float pixelScale_ = 1.f;
};

}  // namespace engine
