/*
 * Writes pixel buffers as PNG, to a file or into a byte vector, and decodes image bytes back into
 * RGBA pixels through SDL_image. Saving wraps the buffer in a temporary SDL surface. Loading a
 * file reads it whole and passes the bytes to DecodeImage, where WholePng walks a PNG's chunks
 * before the decoder sees them and ToPixels copies the result row by row. No state is kept between
 * calls.
 */
#include "platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/Log.h"

namespace engine {

namespace {
// A surface over the buffer's own memory: no copy.
SDL_Surface* Wrap(const PixelBuffer& pixels) {
    // The surface only borrows the pixels, so the buffer must outlive it, and freeing the surface
    // leaves them alone. Rows are packed: a width of 5 gives a pitch of 20 bytes.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height,
                                              32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// A write-only stream that appends to a byte vector.
size_t WriteToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 TellVector(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    // Only the question "where am I" is answered, with the bytes written so far; real seeks fail
    // because the stream can only append.
    if (whence == RW_SEEK_CUR && offset == 0) return static_cast<Sint64>(out->size());
    return -1;
}
int CloseVector(SDL_RWops* rw) {
    // Frees the stream object but not the vector, which belongs to the caller.
    SDL_FreeRW(rw);
    return 0;
}

uint32_t BigEndian(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

// SDL_image reads a PNG without checking for its end: past the last byte it sees stale
// data again and again, and a cut file never finishes loading. So a PNG is only decoded
// when every chunk up to IEND lies inside the bytes, and when its size is one we draw.
bool WholePng(const uint8_t* bytes, size_t size, std::string& why) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto refuse = [&why](std::string reason) {
        why = std::move(reason);
        return false;
    };
    // SDL_RWFromConstMem takes the size as an int, so this limit keeps the cast in DecodeImage
    // exact.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return refuse("too large a file");
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return refuse("no PNG signature");
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, hence 12 plus the
    // length. The condition keeps length and type readable and the subtraction below from
    // wrapping.
    for (size_t at = 8; at + 12 <= size;) {
        uint32_t length = BigEndian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        if (length > size - at - 12) return refuse("a chunk runs past the end");
        bool header = std::memcmp(type, "IHDR", 4) == 0;
        // Refuses both a first chunk that is not IHDR and a second IHDR further on, so the size
        // checked below is the only one in the file.
        if ((at == 8) != header) return refuse("IHDR is not the first chunk");
        if (header) {
            // The chunk's data starts right after the type, width first, then height. A chunk too
            // short for both counts as 0 x 0 and is refused.
            uint32_t width = length >= 8 ? BigEndian(type + 4) : 0, height = length >= 8 ? BigEndian(type + 8) : 0;
            if (width == 0 || height == 0 || width > Screenshot::kMaxImageSize || height > Screenshot::kMaxImageSize)
                return refuse(std::to_string(width) + " x " + std::to_string(height) + " pixels");
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        // A usual IHDR of 13 data bytes at 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + size_t{length};
    }
    return refuse("cut short before IEND");
}

// Converts and frees a decoded surface; false for none.
bool ToPixels(SDL_Surface* loaded, PixelBuffer& out) {
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    // out is replaced only once the conversion has worked; on failure it keeps its old content.
    out = PixelBuffer(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so pitch can exceed w * 4 and one copy of the whole block would shift
    // the rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

bool Screenshot::SavePng(const PixelBuffer& pixels, const std::string& path) {
    if (pixels.Empty()) {
        Log::Error("Screenshot - nothing to write to " + path);
        return false;
    }
    SDL_Surface* surface = Wrap(pixels);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot - cannot write " + path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Screenshot::EncodePng(const PixelBuffer& pixels, std::vector<uint8_t>& out) {
    out.clear();
    if (pixels.Empty()) {
        Log::Error("Screenshot - nothing to encode");
        return false;
    }
    SDL_Surface* surface = Wrap(pixels);
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (surface && rw) {
        rw->write = &WriteToVector;
        rw->seek = &TellVector;
        rw->close = &CloseVector;
        rw->hidden.unknown.data1 = &out;
        // The 1 hands the stream over to be closed through CloseVector, so the pointer is cleared
        // to keep it from being freed again below.
        ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
        rw = nullptr;
    }
    if (rw) SDL_FreeRW(rw);
    SDL_FreeSurface(surface);
    if (!ok) Log::Error(std::string("Screenshot - cannot encode a PNG: ") + SDL_GetError());
    // After a failed encode out may hold part of a PNG, so it is of use only when this returns
    // true.
    return ok && !out.empty();
}

bool Screenshot::LoadImage(const std::string& path, PixelBuffer& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeImage(bytes.data(), bytes.size(), out);
}

bool Screenshot::DecodeImage(const void* bytes, size_t size, PixelBuffer& out) {
    std::string why;
    if (!WholePng(static_cast<const uint8_t*>(bytes), size, why)) {
        Log::Warning("Screenshot - not a picture we read: " + why);
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // SDL_image closes the stream, and ToPixels frees the surface or returns false when decoding
    // gave none.
    return rw && ToPixels(IMG_LoadTyped_RW(rw, 1, "PNG"), out);
}

bool Screenshot::DecodeImage(const uint8_t* data, size_t size, const char* type, PixelBuffer& out) {
    if (std::strcmp(type, "PNG") == 0) return DecodeImage(static_cast<const void*>(data), size, out);
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return rw && ToPixels(IMG_LoadTyped_RW(rw, 1, type), out);
}

bool Screenshot::LoadImageOnWorker(const std::string& path, PixelBuffer& out) {
    bool read = LoadImage(path, out);
    // SDL keeps data such as its error text per thread and clears it itself only for threads it
    // started. This has to follow the load, whose SDL calls may create that data.
    SDL_TLSCleanup();
    return read;
}

}  // namespace engine
