#pragma once
// Screenshot: PNG encoding of pixels — a frame read back from the backend, a camera's
// render, any PixelBuffer. Failures are logged and reported, never half written silently.
#include <cstddef>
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
    // The longest side of a picture we decode: anything larger is refused unread.
    static constexpr uint32_t kMaxImageSize = 8192;
    // Reads a PNG file into RGBA pixels. A file cut short, or larger than kMaxImageSize a
    // side, is refused (logged) before it is decoded.
    static bool LoadImage(const std::string& path, PixelBuffer& out);
    // The same for a PNG file's bytes in memory.
    static bool DecodeImage(const void* bytes, size_t size, PixelBuffer& out);
    // The same on a thread of the caller's own, which then gives back what SDL kept for it.
    static bool LoadImageOnWorker(const std::string& path, PixelBuffer& out);
    // Decodes image bytes of the given type ("PNG", "JPG") into RGBA pixels; any thread. A
    // PNG goes through the checks above.
    static bool DecodeImage(const uint8_t* data, size_t size, const char* type, PixelBuffer& out);
};

}  // namespace engine
