#pragma once
// Scenery: the building blocks of the level pictures: skies, ridges, hills, clouds,
// suns, stars and trees. Big soft shapes with gradients, so every region of a picture
// reads at a glance when it is cut into pieces.
#include <cairo.h>

#include <vector>

#include "art/Color.h"
#include "common/Rng.h"

namespace tools {

Color Hsv(double hue, double sat, double val, double alpha = 1);

// Heights in -1..1 along a ridge of n points, by midpoint displacement.
std::vector<double> RidgeHeights(Rng& rng, int n, double roughness);
// Fills from a ridge line down to the bottom edge with a vertical gradient.
void FillRidge(cairo_t* cr, double w, double h, double baseY, double amp, const std::vector<double>& heights,
               const Color& top, const Color& bottom);
// The same with gradient stops spread evenly from the highest peak to two ridge heights below.
void FillRidge(cairo_t* cr, double w, double h, double baseY, double amp, const std::vector<double>& heights,
               const std::vector<Color>& stops);
// A smooth rolling line (a few sine waves) filled down to the bottom edge.
void FillHills(cairo_t* cr, Rng& rng, double w, double h, double baseY, double amp, const Color& top,
               const Color& bottom);
void Sky(cairo_t* cr, double w, double h, const std::vector<Color>& stops);
void Sun(cairo_t* cr, double x, double y, double r, const Color& core, const Color& glow);
void Cloud(cairo_t* cr, Rng& rng, double x, double y, double size, const Color& color);
void Stars(cairo_t* cr, Rng& rng, double w, double h, int count, double maxRadius, double alpha);
void Pine(cairo_t* cr, double x, double baseY, double height, const Color& color);
void RoundTree(cairo_t* cr, double x, double baseY, double size, const Color& crown, const Color& trunk);
// Darkens the edges a little: pulls the eye to the middle, where the board sits.
void Vignette(cairo_t* cr, double w, double h, double strength);

}  // namespace tools
