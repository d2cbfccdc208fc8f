// Three vertex indices into the mesh that holds the triangle. The face normal is
// (B - A) x (C - A), so the generators list the corners counter-clockwise seen from outside.
#pragma once

#include <cstdint>

struct Triangle {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};
