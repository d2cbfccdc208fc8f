// Writes a drawn picture as a bitmap file in a chosen encoding, through ImageMagick's own
// BMP writers, so that the loader reads files it did not write itself.
#pragma once

#include "Canvas.h"
#include "Tools.h"

#include <string>

enum class Encoding {
    Rgb24,     // 24-bit, 40-byte header
    Palette8,  // 8-bit palette
    Rle8,      // 8-bit palette, run-length encoded
    Palette4,  // 4-bit palette (16 colours)
    Palette1,  // 1-bit palette (two colours)
    Core8,     // 8-bit palette behind a 12-byte core header
    Core24,    // 24-bit behind a 12-byte core header
};

// The name the data check prints for files of this encoding (BmpHeader::encoding()).
std::string encodingName(Encoding encoding);

struct PictureOptions {
    Encoding encoding = Encoding::Rgb24;
    bool dither = true;  // error diffusion when colours must be reduced to a palette
};

// Writes `canvas` to `path` (through a temporary file next to it, so a stopped run leaves
// no half-written picture) and reads the result back to make sure ImageMagick wrote the
// encoding asked for. Throws std::runtime_error on any failure.
void writePicture(const Tools& tools, const Canvas& canvas, const PictureOptions& options, const std::string& path);
