/*
 * Checks at compile time that Color's four floats sit contiguously, red first, so the one pointer
 * that rgba() returns can go to glColor4fv.
 */
#include "geometry/Color.h"

#include <cstddef>
#include <type_traits>

// glColor4fv reads four consecutive floats starting at `red`.
static_assert(std::is_standard_layout<Color>::value, "Color must keep a plain layout");
static_assert(offsetof(Color, red) == 0 && offsetof(Color, green) == sizeof(float) &&
                  offsetof(Color, blue) == 2 * sizeof(float) && offsetof(Color, alpha) == 3 * sizeof(float),
              "Color's components must be contiguous, red first");
