/*
 * Fetches a picture over HTTP and turns it into a sprite. Get sends the request, and its callback
 * checks the response, runs Decode and ToSprite, then hands the result to the main thread. Decode
 * reads the format and size from the header first, so the pixel limits are applied before the full
 * decode runs. Success and failure both end in one call to the answer, with either a sprite or a
 * reason.
 */
#include "platform/PictureDownload.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/HttpClient.h"
#include "platform/Screenshot.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

namespace engine {

namespace {

struct Header {
    const char* type;  // as SDL_image names it
    int width = 0;
    int height = 0;
};

int BigEndian16(std::string_view b, std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

// 64 bits keep a value with the top bit set positive: 0x80000000 reads as 2147483648, which the
// caller can then reject.
int64_t BigEndian32(std::string_view b, std::size_t at) {
    return (static_cast<int64_t>(BigEndian16(b, at)) << 16) | BigEndian16(b, at + 2);
}

std::optional<Header> PngHeader(std::string_view b) {
    static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
    // 24 bytes reach just past the height: signature 0-7, chunk length 8-11, chunk type 12-15,
    // width 16-19, height 20-23.
    if (b.size() < 24 || !b.starts_with(kSignature) || b.substr(12, 4) != "IHDR") return std::nullopt;
    int64_t width = BigEndian32(b, 16), height = BigEndian32(b, 20);
    if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
    return Header{"PNG", static_cast<int>(width), static_cast<int>(height)};
}

// The size is in the first start-of-frame segment; everything before it is skipped by length.
std::optional<Header> JpegHeader(std::string_view b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return std::nullopt;
        auto marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        int length = BigEndian16(b, i + 2);
        // C4, C8 and CC lie within the start-of-frame range but do not start a frame.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker come length (i+2), precision (i+4), height (i+5) and width (i+7),
            // so the last byte read is i+8.
            if (length < 7 || i + 9 > b.size()) return std::nullopt;
            return Header{"JPG", BigEndian16(b, i + 7), BigEndian16(b, i + 5)};
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20.
        if (length < 2) return std::nullopt;
        i += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

bool PictureDownload::Decode(std::string_view bytes, const PictureLimits& limits, PixelBuffer& out, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (bytes.size() > limits.maxBytes) return fail("the picture is larger than allowed");
    std::optional<Header> header = PngHeader(bytes);
    if (!header) header = JpegHeader(bytes);
    if (!header) return fail("not a PNG or JPEG picture");
    if (header->width <= 0 || header->height <= 0 || header->width > limits.maxWidth || header->height > limits.maxHeight)
        return fail("the picture's size is outside the limits");
    PixelBuffer pixels;
    if (!Screenshot::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), header->type, pixels))
        return fail("the picture does not decode");
    // The limits were checked against the header, so they hold for the decoded pixels only if both
    // sizes agree.
    if (pixels.width != header->width || pixels.height != header->height) return fail("the picture is inconsistent");
    // out is assigned only here, so a failed decode leaves the caller's buffer as it was.
    out = std::move(pixels);
    return true;
}

std::shared_ptr<Sprite> PictureDownload::ToSprite(PixelBuffer pixels, std::string name) {
    auto sprite = Sprite::Create(Texture::Create(std::move(pixels)));
    sprite->SetName(std::move(name));
    return sprite;
}

void PictureDownload::Get(const std::string& url, const PictureLimits& limits, Answer answer) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = limits.timeoutSeconds;
    request.maxResponseBytes = limits.maxBytes;
    HttpClient::SendOnWorker(std::move(request), [limits, url, answer = std::move(answer)](HttpResponse response) {
        std::shared_ptr<Sprite> picture;
        std::string error;
        PixelBuffer pixels;
        if (!response.error.empty()) error = response.error;
        else if (!response.Succeeded()) error = "the server answered " + std::to_string(response.status);
        else if (Decode(response.body, limits, pixels, &error)) picture = ToSprite(std::move(pixels), url);
        HttpClient::HandOverToMain([answer, picture = std::move(picture), error = std::move(error)] { answer(picture, error); });
    });
}

}  // namespace engine
