#pragma once
// Canvas: an ARGB Cairo surface with its context, owned together. The generators paint
// into one and write it as PNG.
#include <cairo.h>

#include <string>

namespace tools {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // False (with the reason in error) when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Blurs an ARGB surface in place: three box passes, close to a Gaussian.
void Blur(cairo_surface_t* surface, int radius);

}  // namespace tools
