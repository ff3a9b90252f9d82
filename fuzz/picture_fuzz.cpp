// Seeds: UI/*.png Game/Hexa/*.png
// Options: -max_len=16384
// A picture file as content (or a download) brings it: decoded, held to the load limit
// and outlined by its opaque pixels.
#include "FuzzTarget.h"
#include "platform/PixelBuffer.h"
#include "platform/Screenshot.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::PixelBuffer pixels;
    if (!engine::Screenshot::DecodeImage(data, size, pixels)) return 0;
    pixels = engine::Texture::WithinLoadLimit(std::move(pixels));
    if (pixels.width > engine::Texture::kMaxLoadSize || pixels.height > engine::Texture::kMaxLoadSize)
        fuzz::Broken("a picture is larger than the load limit");
    auto sprite = engine::Sprite::FromPicture(engine::Texture::Create(std::move(pixels)), nullptr, "Fuzz");
    if (sprite) sprite->GetBounds();
    return 0;
}
