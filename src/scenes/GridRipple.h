// Where the last scene's two grids of quads lie in one frame. The first grid's rows climb and
// fall in depth, z running on from row to row and column to column; the second grid's quads
// swell, vanish and turn inside out, each offset carried over from the quad before it.
#pragma once

class GridRipple {
public:
    // Columns i = 0 to 10 and, in each, rows j = -10 to 9: 220 quads per grid.
    static constexpr int kColumns = 11;
    static constexpr int kRows = 20;

    // The ripple at show time t.
    explicit GridRipple(float t);

    // First grid: the depth of quad (i, j + 10).
    double depth[kColumns][kRows];
    // Second grid: how far quad (i, k + 10) reaches past its square on every side; a negative
    // value turns it inside out.
    double swell[kColumns][kRows];
};
