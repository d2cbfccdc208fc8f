/*
 * Checks Vec3's packed layout for OpenGL and supplies its length and the two-axis rotation that
 * tilts cube corners.
 */
#include "geometry/Vec3.h"

#include <cmath>
#include <type_traits>

// OpenGL reads x, y, z as three consecutive doubles.
static_assert(sizeof(Vec3) == 3 * sizeof(double), "Vec3 must be three packed doubles");
static_assert(std::is_standard_layout<Vec3>::value && std::is_trivially_copyable<Vec3>::value,
              "Vec3 must be a plain record");

double length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void rotatePoint(Vec3& p, const double& angleY, const double& angleZ) {
    const double x1 = p.x * std::cos(angleY) + p.z * std::sin(angleY);
    const double z1 = p.z * std::cos(angleY) - p.x * std::sin(angleY);
    const double x2 = x1 * std::cos(angleZ) - p.y * std::sin(angleZ);
    const double y2 = p.y * std::cos(angleZ) + x1 * std::sin(angleZ);
    // z1 is final after the Y turn, which mixes only x and z. Example: (1, 0, 0) with angleY 0 and
    // angleZ π/2 becomes (0, 1, 0).
    p = Vec3(x2, y2, z1);
}
