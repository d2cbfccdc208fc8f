/*
 * Value noise: each integer lattice point gets a fixed random value from `latticeValue`, and
 * `valueNoise` blends the four corners around a point. `fractalNoise` sums rotated, finer layers
 * of it.
 */
#include "Noise.h"

#include <cmath>

double valueNoise(double x, double y, uint32_t seed) {
    double fx = std::floor(x);
    double fy = std::floor(y);
    int64_t ix = static_cast<int64_t>(fx);
    int64_t iy = static_cast<int64_t>(fy);
    double tx = x - fx;
    double ty = y - fy;
    // Easing the weights flattens the slope at lattice points, which hides cell borders; tx = 0.5
    // stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = latticeValue(ix, iy, seed);
    double b = latticeValue(ix + 1, iy, seed);
    double c = latticeValue(ix, iy + 1, seed);
    double d = latticeValue(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fractalNoise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed, so the layers do not repeat one another.
        sum += valueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u) * weight;
        total += weight;
        // Each octave turned by about 37 degrees, so the lattice never shows as squares.
        double turnedX = 0.8 * x - 0.6 * y;
        double turnedY = 0.6 * x + 0.8 * y;
        x = turnedX * 2.03;
        y = turnedY * 2.03;
        weight *= 0.5;
    }
    // Dividing by the summed weights keeps the result in range: 3 octaves total 0.875.
    return sum / total;
}
