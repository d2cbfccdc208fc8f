// What a bitmap file says about itself: enough to name its encoding and to check that
// the file holds all that its headers promise. Shared by the generator, the data check and
// the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct BmpHeader {
    bool valid = false;       // a file header and a DIB header could be read
    std::string problem;      // why not, or what does not add up
    uint32_t fileSize = 0;    // as the file header gives it; 0 for a bare DIB
    uint32_t pixelOffset = 0;
    uint32_t headerSize = 0;  // 12, 40, 108, 124, ...
    int64_t width = 0;
    int64_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    uint32_t paletteEntries = 0;

    // "24-bit", "8-bit palette", "8-bit RLE", "4-bit palette", "1-bit palette", ...; core
    // headers say so ("8-bit palette, 12-byte core header").
    std::string encoding() const;
};

// Reads the headers of the `size` bytes at `data`: a whole file, with or without its
// 14-byte file header.
BmpHeader readBmpHeader(const uint8_t* data, size_t size);

// Checks that the pixel data is all there: for RLE that the stream reaches its end code
// inside the file, otherwise that every row fits. Empty when it does, else what is wrong.
std::string checkBmpPixels(const BmpHeader& header, const uint8_t* data, size_t size);
