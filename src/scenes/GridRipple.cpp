#include "scenes/GridRipple.h"

#include <cmath>

GridRipple::GridRipple(float t) {
    // The angles are float sums of the float show time; their sines and cosines are double.
    double z = 0;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = -10; j <= 9; ++j) {
            depth[i][j + 10] = z;
            z = z + std::cos(static_cast<double>(t + static_cast<float>(j) + 10.0f));
        }
        z = std::sin(static_cast<double>(t + static_cast<float>(i)));
    }

    // The second grid starts from where the first one's depth ended.
    double b = z;
    for (int i = 0; i < kColumns; ++i) {
        for (int k = -10; k <= 9; ++k) {
            const int m = k + 10;
            swell[i][m] = b;
            b = std::cos(static_cast<double>(t + static_cast<float>(m) - static_cast<float>(i))) +
                std::sin(static_cast<double>(t + static_cast<float>(i) + static_cast<float>(m)));
        }
    }
}
