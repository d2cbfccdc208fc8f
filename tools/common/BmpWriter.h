// Builds bitmap files byte by byte: the file header, the info or core header, the colours and
// the rows of pixels. Every field takes the value it is given, so the tests can build files
// that lie about themselves; the benchmarks build honest ones with the same calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class BmpWriter {
public:
    BmpWriter& u8(uint32_t value);
    // Little-endian, as every field of the format is stored.
    BmpWriter& u16(uint32_t value);
    BmpWriter& u32(uint32_t value);
    BmpWriter& bytes(std::initializer_list<uint8_t> values);
    BmpWriter& append(const std::vector<uint8_t>& more);
    BmpWriter& zeros(size_t count);
    // Zero bytes up to the next multiple of 4, as rows of pixels are padded.
    BmpWriter& padRow();
    // A colour 0xRRGGBB as a palette entry or a 32-bit pixel: blue, green, red and a zero byte.
    BmpWriter& colour(uint32_t rgb);
    // One row of `bitCount` bits a pixel, padded to a multiple of 4 bytes: palette indices for
    // 1, 4 and 8 bits (packed from each byte's high bits), colours 0xRRGGBB for 24 and 32.
    BmpWriter& row(const std::vector<uint32_t>& pixels, uint16_t bitCount);
    // One row of 8-bit palette indices in RLE8: runs of three or more as runs, the rest as
    // literal groups, then the end-of-line code.
    BmpWriter& rle8Row(const std::vector<uint32_t>& indices);
    // The code that ends an RLE picture.
    BmpWriter& rleEnd();

    const std::vector<uint8_t>& data() const { return data_; }
    size_t size() const { return data_.size(); }
    // False when the file cannot be written whole.
    bool save(const std::string& path) const;

    // A 40-byte (or, with `headerSize`, longer, zero-extended) info header.
    static BmpWriter infoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                                uint32_t coloursUsed = 0, uint32_t sizeImage = 0, uint32_t headerSize = 40);
    // A 12-byte core header with 16-bit sizes.
    static BmpWriter coreHeader(uint16_t width, uint16_t height, uint16_t bitCount);
    // A .bmp file: the 14-byte file header, the DIB header with its colours, `gap` zero bytes
    // and the pixels, which the file header points at.
    static BmpWriter file(const BmpWriter& headerAndColours, const BmpWriter& pixels, uint32_t gap = 0);
    // The same with any pixel offset in the file header.
    static BmpWriter fileWithOffset(const BmpWriter& dib, uint32_t pixelOffset);
    // A bare DIB: header, colours and pixels, without a file header.
    static BmpWriter bare(const BmpWriter& headerAndColours, const BmpWriter& pixels);

    // The colour 0xRRGGBB of the texel at x in row y, row 0 being the bottom one.
    using RgbAt = std::function<uint32_t(int x, int y)>;
    // `rows` rows of 24-bit pixels from the bottom up.
    static BmpWriter rgb24Rows(int32_t width, int rows, const RgbAt& rgbAt);
    // A plain 24-bit file with a 40-byte header.
    static BmpWriter rgb24(int32_t width, int32_t height, const RgbAt& rgbAt);

private:
    std::vector<uint8_t> data_;
};
