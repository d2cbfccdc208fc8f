// Builds small bitmap files byte by byte, for cases no sample file covers.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class BmpBytes {
public:
    BmpBytes& u8(uint32_t value);
    BmpBytes& u16(uint32_t value);
    BmpBytes& u32(uint32_t value);
    BmpBytes& bytes(std::initializer_list<uint8_t> values);
    BmpBytes& append(const std::vector<uint8_t>& more);
    BmpBytes& zeros(size_t count);
    // Zero bytes up to the next multiple of 4, as rows of pixels are padded.
    BmpBytes& padRow();

    const std::vector<uint8_t>& data() const { return data_; }
    size_t size() const { return data_.size(); }

    // A 40-byte (or, with `headerSize`, longer, zero-extended) info header.
    static BmpBytes infoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression = 0,
                               uint32_t coloursUsed = 0, uint32_t sizeImage = 0, uint32_t headerSize = 40);
    // A 12-byte core header with 16-bit sizes.
    static BmpBytes coreHeader(uint16_t width, uint16_t height, uint16_t bitCount);
    // A .bmp file: the 14-byte file header, the DIB header with its colours, `gap` zero bytes
    // and the pixels, which the file header points at.
    static BmpBytes file(const BmpBytes& headerAndColours, const BmpBytes& pixels, uint32_t gap = 0);
    // The same with any pixel offset in the file header.
    static BmpBytes fileWithOffset(const BmpBytes& dib, uint32_t pixelOffset);
    // A bare DIB: header, colours and pixels, without a file header.
    static BmpBytes bare(const BmpBytes& headerAndColours, const BmpBytes& pixels);

    // The colour 0xRRGGBB of the texel at x in row y, row 0 being the bottom one.
    using RgbAt = std::function<uint32_t(int x, int y)>;
    // `rows` rows of 24-bit pixels from the bottom up, each padded to a multiple of 4 bytes.
    static BmpBytes rgb24Rows(int32_t width, int rows, const RgbAt& rgbAt);
    // A plain 24-bit file with a 40-byte header.
    static BmpBytes rgb24(int32_t width, int32_t height, const RgbAt& rgbAt);

private:
    std::vector<uint8_t> data_;
};

// Writes `bytes` to a new file in this process's own temporary folder and returns its path.
std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes);
// This process's own temporary folder (made on first use, removed when the process ends).
std::string tempFolder();
