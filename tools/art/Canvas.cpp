/*
 * Owns a Cairo image surface and its drawing context, saves the surface as PNG and blurs surfaces
 * in place. The blur works on the raw pixel bytes, so it flushes Cairo's drawing first and marks
 * the surface dirty afterwards. One helper serves rows and columns by swapping its two byte steps.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tools {

// The context is made from surface_, so that member must stay declared before cr_.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    // Both pointers are null after a move, hence the checks.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)) {}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

namespace {

// One box pass along rows (stride 4 bytes per pixel) or columns.
void BoxPass(std::uint8_t* data, int count, int length, int step, int lineStep, int radius) {
    // Each line is copied first, because the pass overwrites pixels that the moving window still
    // has to read.
    std::vector<int> line(static_cast<std::size_t>(length) * 4);
    const int window = 2 * radius + 1;
    for (int l = 0; l < count; ++l) {
        std::uint8_t* base = data + static_cast<std::ptrdiff_t>(l) * lineStep;
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i * 4 + c)] = base[i * step + c];
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // Positions past either end repeat the edge pixel, so the divisor stays the full
            // window.
            for (int i = -radius; i <= radius; ++i) sum += line[static_cast<std::size_t>(std::clamp(i, 0, length - 1) * 4 + c)];
            for (int i = 0; i < length; ++i) {
                base[i * step + c] = static_cast<std::uint8_t>(sum / window);
                // The window slides by one addition and one subtraction. For 10, 20, 30, 40 and
                // radius 1 the sum starts at 40 (10 + 10 + 20), then gains 30 and drops 10 to give
                // 60.
                const int add = std::min(i + radius + 1, length - 1);
                const int drop = std::max(i - radius, 0);
                sum += line[static_cast<std::size_t>(add * 4 + c)] - line[static_cast<std::size_t>(drop * 4 + c)];
            }
        }
    }
}

}  // namespace

void Blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Each pass uses half the radius: 8 becomes 4, so three passes spread a pixel by up to 12. A
    // radius of 1 would halve to 0 and is raised to 1.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(data, h, w, 4, stride, r);
        BoxPass(data, w, h, stride, 4, r);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace tools
