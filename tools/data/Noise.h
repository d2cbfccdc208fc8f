// Seeded randomness for the pictures and the music: the same seed gives the same
// numbers on every run, so the data comes out the same byte for byte.
#pragma once

#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double low, double high) { return low + (high - low) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// A value in [0, 1) fixed by the integer lattice point and the seed.
inline double latticeValue(int64_t x, int64_t y, uint32_t seed) {
    uint64_t h = static_cast<uint64_t>(x) * 0x8DA6B343ull ^ static_cast<uint64_t>(y) * 0xD8163841ull ^
                 (static_cast<uint64_t>(seed) + 1) * 0xCB1AB31Full;
    Random mixer(h);
    return mixer.uniform();
}

// Smooth value noise in [0, 1), one feature per unit.
double valueNoise(double x, double y, uint32_t seed);
// Sum of `octaves` noises, each twice as fine and half as strong; about [0, 1).
double fractalNoise(double x, double y, uint32_t seed, int octaves);
