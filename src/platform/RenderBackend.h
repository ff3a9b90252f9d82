#pragma once
// RenderBackend: where a draw list becomes pixels. Two kinds: a window (hardware
// accelerated where the machine allows, else software) and a headless target that
// rasterises in software into an offscreen surface. The window kind also reads the
// platform's events: it hands touches, mouse and keys to Input and notices quit
// requests (close button, Ctrl+Q) and focus changes.
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/PixelBuffer.h"

namespace engine {

struct WindowOptions {
    std::string title = "Tilewright";
    int width = 540;   // logical size; a high-density display gets more pixels
    int height = 960;
};

class RenderBackend {
public:
    // Null (with the reason logged) when no window can be opened.
    static std::unique_ptr<RenderBackend> CreateWindow(const WindowOptions& options);
    static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    bool Headless() const;
    // Size of the drawable in pixels.
    int Width() const;
    int Height() const;
    float PixelScale() const;

    // Reads pending platform events; input goes to Input's queue, which the frame's
    // PollInput step applies. A no-op for headless targets.
    void PollEvents();
    bool QuitRequested() const;

    // Draws the list into the back buffer (without showing it).
    void Draw(const DrawList& list);
    // Shows what was drawn (a window) — headless targets keep it for ReadPixels.
    void Present();
    // The back buffer as RGBA pixels; false when the backend cannot read it.
    bool ReadPixels(PixelBuffer& out);

private:
    struct Impl;
    explicit RenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
