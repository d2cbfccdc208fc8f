/*
 * Draws a synthetic picture from a per-pixel index function and writes it through BmpWriter's
 * pieces. The rows go out first, as palette indices or as packed 0xRRGGBB colours. The header is
 * built after them because it needs the pixel data's size. For the palette encodings, a palette
 * made by colourOf over each index follows the header.
 */
#include "BenchPicture.h"

#include "common/BmpWriter.h"

namespace {

// Palette8 and Rle8 both take the default of 8 bits per pixel.
uint16_t bitCountOf(BenchPicture::Encoding encoding) {
    switch (encoding) {
        case BenchPicture::Encoding::Rgb24: return 24;
        case BenchPicture::Encoding::Rgb32: return 32;
        case BenchPicture::Encoding::Palette4: return 4;
        default: return 8;
    }
}

}  // namespace

BenchPicture::BenchPicture(int width, int height) : width_(width), height_(height) {}

const char* BenchPicture::name(Encoding encoding) {
    switch (encoding) {
        case Encoding::Rgb24: return "rgb24";
        case Encoding::Rgb32: return "rgb32";
        case Encoding::Palette8: return "pal8";
        case Encoding::Rle8: return "rle8";
        case Encoding::Palette4: return "pal4";
    }
    return "?";
}

// The index is band * 4 + check, so it stays in 0..255; for example x = 100, y = 20 gives band 5,
// check 1, index 21.
uint8_t BenchPicture::indexAt(int x, int y) const {
    // Diagonal bands 24 pixels wide over a coarse checkerboard: runs of equal pixels along
    // each row, broken every few dozen pixels.
    int band = ((x + y) / 24) & 0x3F;
    int check = ((x / 96) ^ (y / 96)) & 3;
    return static_cast<uint8_t>(band * 4 + check);
}

uint32_t BenchPicture::colourOf(uint8_t index) const {
    const uint32_t red = (index * 7u) & 0xFF;
    const uint32_t green = 255u - index;
    const uint32_t blue = ((index * 3u) ^ 0x5Au) & 0xFF;
    return red << 16 | green << 8 | blue;
}

std::vector<uint32_t> BenchPicture::rowOf(int y, bool colours) const {
    std::vector<uint32_t> row(static_cast<size_t>(width_));
    for (int x = 0; x < width_; ++x) {
        uint8_t index = indexAt(x, y);
        row[static_cast<size_t>(x)] = colours ? colourOf(index) : index;
    }
    return row;
}

bool BenchPicture::write(const std::string& path, Encoding encoding) const {
    const uint16_t bits = bitCountOf(encoding);
    const bool colours = bits > 8;
    BmpWriter pixels;
    for (int y = 0; y < height_; ++y) {
        if (encoding == Encoding::Rle8) {
            pixels.rle8Row(rowOf(y, colours));
        } else {
            pixels.row(rowOf(y, colours), bits);
        }
    }
    // Rle8 rows need one closing code after every row is in.
    if (encoding == Encoding::Rle8) {
        pixels.rleEnd();
    }
    // 256 entries for the 8-bit encodings, 16 for Palette4, and none when the pixels carry their
    // own colours.
    const uint32_t paletteSize = colours ? 0 : 1u << bits;
    BmpWriter header = BmpWriter::infoHeader(width_, height_, bits, encoding == Encoding::Rle8 ? 1 : 0, paletteSize,
                                             static_cast<uint32_t>(pixels.size()));
    for (uint32_t i = 0; i < paletteSize; ++i) {
        header.colour(colourOf(static_cast<uint8_t>(i)));
    }
    return BmpWriter::file(header, pixels).save(path);
}
