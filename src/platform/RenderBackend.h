#pragma once
// RenderBackend: where a draw list becomes pixels. Two kinds: a window and a headless
// target that rasterises into an offscreen surface. Both draw in software by default and
// redraw only the tiles a frame changes (DamageMap), so a frame that shows nothing new
// costs no raster and no present. A window may instead use the accelerated renderer,
// which redraws whole frames. The window kind also reads the platform's events: it hands
// touches, mouse and keys to Input and notices quit requests (close button, Ctrl+Q, the
// window destroyed from outside) and focus changes.
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/PixelBuffer.h"

namespace engine {

enum class RenderPath { Software, Accelerated };

struct WindowOptions {
    enum class Path { Automatic, Software, Accelerated };
    std::string title = "Tilewright";
    int width = 540;   // logical size; a high-density display gets more pixels
    int height = 960;
    // Automatic takes the accelerated renderer only where the window has more pixels than
    // points (a high-density display), which the software surface cannot fill. Without a
    // GPU driver the accelerated path falls back to software, with one log line.
    Path path = Path::Automatic;
};

class RenderBackend {
public:
    // The longest side of a window or target: the texture limit of common graphics cards.
    // A larger target is gigabytes of pixels no screen shows (and SDL's own software
    // renderer crashed drawing into one near 24900²).
    static constexpr int kMaxSize = 16384;

    // Null (with the reason logged) when no window can be opened, or for a size of more
    // than kMaxSize a side.
    static std::unique_ptr<RenderBackend> CreateWindow(const WindowOptions& options);
    static std::unique_ptr<RenderBackend> CreateHeadless(int width, int height);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    bool Headless() const;
    RenderPath Path() const;
    // Size of the drawable in pixels.
    int Width() const;
    int Height() const;
    float PixelScale() const;

    // Reads pending platform events; input goes to Input's queue, which the frame's
    // PollInput step applies. A no-op for headless targets.
    void PollEvents();
    // Sleeps until a platform event arrives or the time is up, then reads the events as
    // PollEvents does. True when an event came. Headless targets return at once.
    bool WaitEvents(double seconds);
    // Any thread: ends a WaitEvents in progress.
    static void Wake();
    bool QuitRequested() const;

    // Draws what the list changes since the last Draw into the back buffer (without
    // showing it). False when it changes nothing: then nothing was drawn.
    bool Draw(const DrawList& list);
    // Shows what was drawn since the last Present, and the whole frame again after the
    // window was exposed. Headless targets keep it for ReadPixels.
    void Present();
    // Forgets what was drawn: the next Draw draws the whole frame.
    void DamageAll();
    // The back buffer as RGBA pixels; false when the backend cannot read it.
    bool ReadPixels(PixelBuffer& out);

private:
    struct Impl;
    explicit RenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
