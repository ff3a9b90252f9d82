#pragma once
// Screenshot: PNG encoding of pixels — a frame read back from the backend, a camera's
// render, any PixelBuffer. Failures are logged and reported, never half written silently.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PixelBuffer.h"

namespace engine {

class Screenshot {
public:
    // Writes a PNG file; false (logged) when the pixels are empty or the file cannot be written.
    static bool SavePng(const PixelBuffer& pixels, const std::string& path);
    // The PNG bytes in memory (for sharing); false (logged) on failure.
    static bool EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>& out);
    // Reads a PNG (or any image SDL_image knows) into RGBA pixels.
    static bool LoadImage(const std::string& path, PixelBuffer& out);
    // The same on a thread of the caller's own, which then gives back what SDL kept for it.
    static bool LoadImageOnWorker(const std::string& path, PixelBuffer& out);
    // Decodes image bytes of the given type ("PNG", "JPG") into RGBA pixels; any thread.
    static bool DecodeImage(const uint8_t* data, size_t size, const char* type, PixelBuffer& out);
};

}  // namespace engine
