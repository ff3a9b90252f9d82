#pragma once
// The theme painters behind RenderPicture. Each paints a whole w × h picture.
#include <cairo.h>

#include "common/Rng.h"

namespace tools::themes {

using Painter = void (*)(cairo_t*, Rng&, double w, double h);

// Landscapes (LandscapeThemes.cpp)
void Meadow(cairo_t*, Rng&, double w, double h);
void Mountains(cairo_t*, Rng&, double w, double h);
void Seaside(cairo_t*, Rng&, double w, double h);
void Forest(cairo_t*, Rng&, double w, double h);
// Night skies (NightThemes.cpp)
void NightCity(cairo_t*, Rng&, double w, double h);
void Aurora(cairo_t*, Rng&, double w, double h);
void Space(cairo_t*, Rng&, double w, double h);
// Patterns and flowers (PatternThemes.cpp)
void Garden(cairo_t*, Rng&, double w, double h);
void Mandala(cairo_t*, Rng&, double w, double h);
void StainedGlass(cairo_t*, Rng&, double w, double h);

}  // namespace tools::themes
