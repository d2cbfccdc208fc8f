// The benchmark's picture, written as a BMP file in each of the encodings being compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BenchPicture {
public:
    enum class Encoding { Rgb24, Rgb32, Palette8, Rle8, Palette4 };

    // A picture of `width` x `height` with smooth areas, edges and runs, as pictures have;
    // palette encodings use its indices, the others its colours.
    BenchPicture(int width, int height);

    // Writes the picture to `path`; false when the file cannot be written.
    bool write(const std::string& path, Encoding encoding) const;

    static const char* name(Encoding encoding);

private:
    uint8_t indexAt(int x, int y) const;
    uint32_t colourOf(uint8_t index) const;
    std::vector<uint32_t> rowOf(int y, bool colours) const;

    int width_;
    int height_;
};
