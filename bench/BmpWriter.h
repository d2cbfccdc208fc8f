// Writes the benchmark's pictures as BMP files in the encodings being compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BmpWriter {
public:
    enum class Encoding { Rgb24, Rgb32, Palette8, Rle8, Palette4 };

    // A picture of `width` x `height` with smooth areas, edges and runs, as pictures have;
    // palette encodings use its indices, the others its colours.
    BmpWriter(int width, int height);

    // Writes the picture to `path`; false when the file cannot be written.
    bool write(const std::string& path, Encoding encoding) const;

    static const char* name(Encoding encoding);

private:
    uint8_t indexAt(int x, int y) const;
    void colourOf(uint8_t index, uint8_t rgb[3]) const;
    std::vector<uint8_t> pixelData(Encoding encoding) const;
    std::vector<uint8_t> rle8Row(int y) const;

    int width_;
    int height_;
};
