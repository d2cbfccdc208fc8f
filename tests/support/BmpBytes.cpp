/*
 * Builds BMP images byte by byte for tests, with every multi-byte field written least significant
 * byte first through writers that return the builder so calls chain. infoHeader or coreHeader
 * gives the DIB header, rgb24Rows gives the padded pixel rows, and file or fileWithOffset puts the
 * 14-byte file header in front with its size and pixel offset, while bare leaves that header off.
 * writeTempFile stores the result under one temporary folder per process, which is removed at
 * exit.
 */
#include "support/BmpBytes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

BmpBytes& BmpBytes::u8(uint32_t value) {
    data_.push_back(static_cast<uint8_t>(value & 0xFF));
    return *this;
}

// Low byte first, and u32 is two u16 calls with the low half first, so u32(0x11223344) appends 44
// 33 22 11.
BmpBytes& BmpBytes::u16(uint32_t value) { return u8(value).u8(value >> 8); }

BmpBytes& BmpBytes::u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }

BmpBytes& BmpBytes::bytes(std::initializer_list<uint8_t> values) {
    data_.insert(data_.end(), values.begin(), values.end());
    return *this;
}

BmpBytes& BmpBytes::append(const std::vector<uint8_t>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
}

BmpBytes& BmpBytes::zeros(size_t count) {
    data_.insert(data_.end(), count, 0);
    return *this;
}

// Pads the whole buffer to a multiple of four, not the row alone, so it keeps rows aligned only in
// a buffer that began empty, as rgb24Rows does: a one-pixel row of 3 bytes gets 1 zero.
BmpBytes& BmpBytes::padRow() {
    while (data_.size() % 4 != 0) {
        data_.push_back(0);
    }
    return *this;
}

// Always writes the 40 bytes of fields; a larger headerSize is filled out with zeros so the bytes
// match the size it declares, while a smaller one still gets all 40 bytes. A negative height is
// kept as its two's-complement bits.
BmpBytes BmpBytes::infoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                              uint32_t coloursUsed, uint32_t sizeImage, uint32_t headerSize) {
    BmpBytes header;
    header.u32(headerSize).u32(static_cast<uint32_t>(width)).u32(static_cast<uint32_t>(height)).u16(1).u16(bitCount);
    header.u32(compression).u32(sizeImage).u32(2835).u32(2835).u32(coloursUsed).u32(0);
    header.zeros(headerSize > 40 ? headerSize - 40 : 0);
    return header;
}

// The 12-byte form, with width and height as 16-bit fields.
BmpBytes BmpBytes::coreHeader(uint16_t width, uint16_t height, uint16_t bitCount) {
    BmpBytes header;
    header.u32(12).u16(width).u16(height).u16(1).u16(bitCount);
    return header;
}

// The size field counts only the 14 header bytes and the DIB, and pixelOffset is written as given,
// so a test can point it anywhere.
BmpBytes BmpBytes::fileWithOffset(const BmpBytes& dib, uint32_t pixelOffset) {
    BmpBytes file;
    file.bytes({'B', 'M'}).u32(static_cast<uint32_t>(14 + dib.size())).u16(0).u16(0).u32(pixelOffset);
    return file.append(dib.data());
}

// gap zero bytes go between the colours and the pixels, and the offset counts them: a bare 40-byte
// info header with gap 0 gives 14 + 40 + 0 = 54.
BmpBytes BmpBytes::file(const BmpBytes& headerAndColours, const BmpBytes& pixels, uint32_t gap) {
    BmpBytes dib = headerAndColours;
    dib.zeros(gap).append(pixels.data());
    return fileWithOffset(dib, static_cast<uint32_t>(14 + headerAndColours.size() + gap));
}

BmpBytes BmpBytes::bare(const BmpBytes& headerAndColours, const BmpBytes& pixels) {
    BmpBytes dib = headerAndColours;
    return dib.append(pixels.data());
}

BmpBytes BmpBytes::rgb24Rows(int32_t width, int rows, const RgbAt& rgbAt) {
    BmpBytes pixels;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = rgbAt(x, y);
            pixels.u8(rgb).u8(rgb >> 8).u8(rgb >> 16);  // stored blue, green, red
        }
        pixels.padRow();
    }
    return pixels;
}

BmpBytes BmpBytes::rgb24(int32_t width, int32_t height, const RgbAt& rgbAt) {
    return file(infoHeader(width, height, 24), rgb24Rows(width, height, rgbAt));
}

// The function-local static makes the folder once per process. mkdtemp rewrites the XXXXXX in
// place, and the path is copied into a second static because the atexit lambda must capture
// nothing to convert to a plain function pointer.
std::string tempFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/vesko-bmp-XXXXXX";
        if (!mkdtemp(pattern)) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        std::string made(pattern);
        static const std::string removed = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

// A failed open, a short write or a failed close all throw; empty bytes skip fwrite and still make
// an empty file.
std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = tempFolder() + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    if (!out || std::fclose(out) != 0 || !written) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}
