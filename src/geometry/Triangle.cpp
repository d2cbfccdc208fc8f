/*
 * Checks at compile time that a Triangle is three unpadded 32-bit indices.
 */
#include "geometry/Triangle.h"

static_assert(sizeof(Triangle) == 3 * sizeof(int32_t), "Triangle must be three packed indices");
