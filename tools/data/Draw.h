// Shapes and motifs shared by the pictures, all in display units.
#pragma once

#include "Canvas.h"

#include <cstdint>

// The show's colours: deep blues and violets for grounds, a few saturated lights on top.
namespace look {
constexpr Rgb night{0.012, 0.008, 0.045};
constexpr Rgb indigo{0.05, 0.025, 0.16};
constexpr Rgb plum{0.16, 0.02, 0.2};
constexpr Rgb magenta{1.0, 0.12, 0.55};
constexpr Rgb cyan{0.1, 0.75, 1.0};
constexpr Rgb orange{1.0, 0.45, 0.08};
constexpr Rgb violet{0.45, 0.18, 1.0};
constexpr Rgb gold{1.0, 0.8, 0.25};
}  // namespace look

double segmentDistance(double u, double v, double x0, double y0, double x1, double y1);
// Signed distance to a box of half sizes (hw, hh) centred at (cx, cy) with corners rounded by r.
double roundedBoxDistance(double u, double v, double cx, double cy, double hw, double hh, double r);
// Brightness (0 to 1) of a star field: about one star per `cell` by `cell` square.
double starField(double u, double v, double cell, uint32_t seed);
// Multiplier that darkens towards the edges of a w by h view (1 in the middle).
double vignette(double u, double v, double w, double h, double strength);
