#pragma once
// Pictures from the network (avatars, promotion logos): a PNG or JPEG fetched over the
// engine's HTTP client, checked against size limits before it is decoded and decoded on
// the worker, then handed to the game as a sprite. Anything else (another format, a
// picture too large in bytes or in pixels, a broken file, no answer in time) is a failure
// with a reason, never a crash. Nothing is cached.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PixelBuffer.h"

namespace engine {

class Sprite;

struct PictureLimits {
    std::size_t maxBytes = 512 * 1024;
    int maxWidth = 1024;
    int maxHeight = 1024;
    double timeoutSeconds = 10;
};

class PictureDownload {
public:
    // picture is null when error says why.
    using Answer = std::function<void(std::shared_ptr<Sprite> picture, std::string error)>;

    // The answer comes through the HTTP client's hand-over (the main thread).
    static void Get(const std::string& url, const PictureLimits& limits, Answer answer);
    // PNG or JPEG bytes within the limits into RGBA pixels; false with error otherwise.
    static bool Decode(std::string_view bytes, const PictureLimits& limits, PixelBuffer& out, std::string* error);
    // A sprite of the whole picture, pivot centred, at 100 pixels per unit.
    static std::shared_ptr<Sprite> ToSprite(PixelBuffer pixels, std::string name);
};

}  // namespace engine
