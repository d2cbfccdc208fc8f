// The full-window quad that shows one cell of a 2 by 2 texture atlas.
#pragma once

// Draws the cell picked by bits 0 (column) and 1 (row) of `frame`, with normal (0, 0, 1), on
// the near plane of the orthographic projection. Cells come lower left, lower right, upper
// left, upper right as the counter runs.
void drawAtlasCell(int frame);
