/*
 * Distance and pattern functions the pictures' shaders call for each sample. They all work in
 * display units, so their results can go straight into `inside` for soft edges or be added as
 * light.
 */
#include "Draw.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

double segmentDistance(double u, double v, double x0, double y0, double x1, double y1) {
    double dx = x1 - x0;
    double dy = y1 - y0;
    double lengthSquared = dx * dx + dy * dy;
    // t is the projection of the point onto the segment, clamped to its ends; a zero-length
    // segment measures from (x0, y0). From (0,0)-(10,0), the point (15, 3) gives t = 1 and
    // distance about 5.83.
    double t = lengthSquared > 0 ? clamp01(((u - x0) * dx + (v - y0) * dy) / lengthSquared) : 0;
    return std::hypot(u - (x0 + t * dx), v - (y0 + t * dy));
}

double roundedBoxDistance(double u, double v, double cx, double cy, double hw, double hh, double r) {
    double qx = std::fabs(u - cx) - (hw - r);
    double qy = std::fabs(v - cy) - (hh - r);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Inside, the largest negative q gives the distance to the nearest side. At the centre of a
    // 242 by 342 box with r = 38, qx = -204, so the result is -204 - 38 = -242.
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

double starField(double u, double v, double cell, uint32_t seed) {
    int64_t cx = static_cast<int64_t>(std::floor(u / cell));
    int64_t cy = static_cast<int64_t>(std::floor(v / cell));
    double brightness = 0;
    // A star near a cell border still lights the neighbouring cell.
    for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        for (int64_t i = cx - 1; i <= cx + 1; ++i) {
            // Each cell holds one star at a fixed random spot, so checking the 3 by 3 neighbouring
            // cells covers every star that can reach this point.
            double sx = (static_cast<double>(i) + latticeValue(i, j, seed)) * cell;
            double sy = (static_cast<double>(j) + latticeValue(i, j, seed + 1)) * cell;
            double power = latticeValue(i, j, seed + 2);
            // Cubing makes most stars small and dim: the radius runs from 0.6 to 2.2 and the peak
            // from 0.25 to 1. The max keeps overlapping stars from adding up.
            power = power * power * power;
            double radius = 0.6 + 1.6 * power;
            double d = std::hypot(u - sx, v - sy);
            brightness = std::max(brightness, (0.25 + 0.75 * power) * std::exp(-d * d / (radius * radius)));
        }
    }
    return brightness;
}

double vignette(double u, double v, double w, double h, double strength) {
    double x = (u / w - 0.5) * 2;
    double y = (v / h - 0.5) * 2;
    // x and y run from -1 to 1, so a corner gives 1 - strength (0.55 for 0.45). The result never
    // drops below 0.
    return std::max(0.0, 1 - strength * (x * x + y * y) * 0.5);
}
