/*
 * Builds a whole BMP file in memory and writes it in one call: a 14-byte file header, a 40-byte
 * info header, a palette for the 8- and 4-bit encodings, then the pixel rows, all little-endian.
 * indexAt gives a fixed pattern of indices, and colourOf turns each into a colour. Palette
 * encodings store the index; the RGB encodings store its colour in blue-green-red order. Rle8 rows
 * are run-length coded by rle8Row, while the other rows are zero-padded to four bytes.
 */
#include "BmpWriter.h"

#include <cstdio>

namespace {

void le16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void le32(std::vector<uint8_t>& out, uint32_t value) {
    le16(out, value & 0xFFFF);
    le16(out, value >> 16);
}

int bitCountOf(BmpWriter::Encoding encoding) {
    switch (encoding) {
        case BmpWriter::Encoding::Rgb24: return 24;
        case BmpWriter::Encoding::Rgb32: return 32;
        case BmpWriter::Encoding::Palette4: return 4;
        default: return 8;
    }
}

}  // namespace

BmpWriter::BmpWriter(int width, int height) : width_(width), height_(height) {}

const char* BmpWriter::name(Encoding encoding) {
    switch (encoding) {
        case Encoding::Rgb24: return "rgb24";
        case Encoding::Rgb32: return "rgb32";
        case Encoding::Palette8: return "pal8";
        case Encoding::Rle8: return "rle8";
        case Encoding::Palette4: return "pal4";
    }
    return "?";
}

uint8_t BmpWriter::indexAt(int x, int y) const {
    // Diagonal bands 24 pixels wide over a coarse checkerboard: runs of equal pixels along
    // each row, broken every few dozen pixels.
    int band = ((x + y) / 24) & 0x3F;
    int check = ((x / 96) ^ (y / 96)) & 3;
    return static_cast<uint8_t>(band * 4 + check);
}

void BmpWriter::colourOf(uint8_t index, uint8_t rgb[3]) const {
    rgb[0] = static_cast<uint8_t>(index * 7);
    rgb[1] = static_cast<uint8_t>(255 - index);
    rgb[2] = static_cast<uint8_t>((index * 3) ^ 0x5A);
}

// Codes follow the BMP RLE8 form: a run is a count byte and an index. A literal is a zero, a count
// of 3 to 255 and that many indices, padded to even length, since a zero followed by 0, 1 or 2 is
// an escape. Each row ends with 0, 0. For example, A B C C C C gives 0 3 A B C 0, then 3 C, then 0
// 0.
std::vector<uint8_t> BmpWriter::rle8Row(int y) const {
    std::vector<uint8_t> codes;
    int x = 0;
    while (x < width_) {
        int run = 1;
        while (x + run < width_ && run < 255 && indexAt(x + run, y) == indexAt(x, y)) {
            ++run;
        }
        // A run of one or two is coded as a run only when fewer than three pixels remain, because
        // a literal needs at least three.
        if (run >= 3 || width_ - x < 3) {
            codes.push_back(static_cast<uint8_t>(run));
            codes.push_back(indexAt(x, y));
            x += run;
            continue;
        }
        // Literal pixels up to the next run of three.
        int count = 0;
        while (x + count < width_ && count < 255 &&
               !(x + count + 2 < width_ && indexAt(x + count, y) == indexAt(x + count + 1, y) &&
                 indexAt(x + count, y) == indexAt(x + count + 2, y))) {
            ++count;
        }
        // A run of three can begin one or two pixels on, and the literal then takes three pixels
        // anyway; three are always left here, since fewer would have taken the run branch.
        if (count < 3) {
            count = 3 <= width_ - x ? 3 : width_ - x;
        }
        codes.push_back(0);
        codes.push_back(static_cast<uint8_t>(count));
        for (int i = 0; i < count; ++i) {
            codes.push_back(indexAt(x + i, y));
        }
        if (count & 1) {
            codes.push_back(0);
        }
        x += count;
    }
    codes.push_back(0);
    codes.push_back(0);
    return codes;
}

std::vector<uint8_t> BmpWriter::pixelData(Encoding encoding) const {
    std::vector<uint8_t> data;
    int bits = bitCountOf(encoding);
    // Rows are padded to a multiple of four bytes: 1023 pixels at 24 bits give (24552 + 31) / 32 *
    // 4 = 3072 bytes, three of them padding.
    size_t stride = (static_cast<size_t>(width_) * bits + 31) / 32 * 4;
    for (int y = 0; y < height_; ++y) {
        if (encoding == Encoding::Rle8) {
            std::vector<uint8_t> row = rle8Row(y);
            data.insert(data.end(), row.begin(), row.end());
            continue;
        }
        size_t start = data.size();
        for (int x = 0; x < width_; ++x) {
            uint8_t index = indexAt(x, y);
            uint8_t rgb[3];
            colourOf(index, rgb);
            switch (encoding) {
                case Encoding::Rgb24: data.insert(data.end(), {rgb[2], rgb[1], rgb[0]}); break;
                case Encoding::Rgb32: data.insert(data.end(), {rgb[2], rgb[1], rgb[0], 0}); break;
                case Encoding::Palette8: data.push_back(index); break;
                // For Palette4, an even x starts a new byte in its high nibble, and an odd x fills
                // the low nibble of that same byte.
                default:
                    if (x & 1) {
                        data.back() = static_cast<uint8_t>(data.back() | (index & 0x0F));
                    } else {
                        data.push_back(static_cast<uint8_t>((index & 0x0F) << 4));
                    }
            }
        }
        data.resize(start + stride, 0);
    }
    // The end-of-bitmap code follows the last row's end-of-line code.
    if (encoding == Encoding::Rle8) {
        data.push_back(0);
        data.push_back(1);
    }
    return data;
}

bool BmpWriter::write(const std::string& path, Encoding encoding) const {
    int bits = bitCountOf(encoding);
    uint32_t colours = bits <= 8 ? 1u << bits : 0;
    std::vector<uint8_t> pixels = pixelData(encoding);
    // The offset covers the file header, the info header and four bytes per palette entry: 1078
    // for 8-bit, 118 for 4-bit, and 54 without a palette.
    uint32_t offset = 14 + 40 + 4 * colours;
    std::vector<uint8_t> file = {'B', 'M'};
    le32(file, static_cast<uint32_t>(offset + pixels.size()));
    le32(file, 0);
    le32(file, offset);
    le32(file, 40);
    le32(file, static_cast<uint32_t>(width_));
    // A positive height means the rows are stored bottom-up, so y = 0 is the bottom row.
    le32(file, static_cast<uint32_t>(height_));
    le16(file, 1);
    le16(file, static_cast<uint32_t>(bits));
    le32(file, encoding == Encoding::Rle8 ? 1 : 0);
    le32(file, static_cast<uint32_t>(pixels.size()));
    le32(file, 2835);
    le32(file, 2835);
    le32(file, colours);
    le32(file, 0);
    for (uint32_t i = 0; i < colours; ++i) {
        uint8_t rgb[3];
        colourOf(static_cast<uint8_t>(i), rgb);
        file.insert(file.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose runs even after a short write, and either failure gives false.
    return std::fclose(out) == 0 && written;
}
