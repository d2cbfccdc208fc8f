// Writes pictures that encoders rarely make. Run-length codes: runs and literals past the right
// edge, moves out of the picture, rows without an end-of-line code, streams that stop early or
// without their end code, colour indices beyond the palette, then a few hundred streams of
// random codes; each stream is written as RLE8 and as RLE4. Uncompressed palette pictures with
// indices beyond their palette (every palette has six colours), and bit-field pictures with
// odd masks. Both builds decode every file; their results must agree.
// Usage: irregular_bmps DIR   (prints the names of the files written, one a line)
#include "common/BmpWriter.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kPaletteEntries = 6;
constexpr int kRandomStreams = 300;

struct Stream {
    std::string name;
    int32_t width;
    int32_t height;
    std::vector<uint8_t> codes;
};

std::vector<Stream> chosenStreams() {
    return {
        {"run-past-edge", 5, 3, {7, 1, 0, 0, 2, 2, 0, 1}},
        {"run-from-past-edge", 5, 3, {5, 1, 3, 2, 0, 0, 2, 3, 0, 1}},
        {"rows-without-eol", 5, 3, {5, 1, 5, 2, 5, 3, 0, 1}},
        {"run-255-wide", 5, 3, {255, 2, 0, 0, 1, 3, 0, 1}},
        {"literal-past-edge", 5, 3, {0, 7, 1, 2, 3, 4, 5, 1, 2, 0, 0, 0, 1, 3, 0, 1}},
        {"literal-from-past-edge", 5, 3, {5, 1, 0, 3, 1, 2, 3, 0, 0, 0, 1, 4, 0, 1}},
        {"literal-at-edge-odd", 1, 3, {0, 3, 1, 2, 3, 0, 0, 0, 0, 5, 4, 3, 2, 1, 5, 0, 0, 1}},
        {"delta-past-right-edge", 5, 3, {0, 2, 9, 0, 1, 3, 0, 0, 1, 4, 0, 1}},
        {"delta-to-right-edge", 5, 3, {0, 2, 5, 0, 1, 3, 0, 0, 1, 4, 0, 1}},
        {"delta-past-top", 5, 3, {1, 1, 0, 2, 0, 5, 1, 3, 0, 1}},
        {"delta-to-top", 5, 3, {1, 1, 0, 2, 0, 3, 1, 3, 0, 1}},
        {"delta-then-eol", 5, 3, {1, 1, 0, 2, 1, 1, 1, 2, 0, 0, 2, 3, 0, 1}},
        {"delta-zero", 5, 3, {1, 1, 0, 2, 0, 0, 1, 2, 0, 1}},
        {"delta-far", 5, 3, {1, 1, 0, 2, 255, 255, 1, 2, 0, 1}},
        {"no-end-of-bitmap", 5, 3, {5, 1, 0, 0, 5, 2}},
        {"no-end-of-bitmap-mid-row", 5, 3, {5, 1, 0, 0, 2, 2}},
        {"eol-after-last-row", 5, 2, {5, 1, 0, 0, 5, 2, 0, 0, 2, 4, 0, 0, 1, 5, 0, 1}},
        {"end-at-start", 5, 3, {0, 1, 5, 1}},
        {"end-mid-row", 5, 3, {2, 1, 0, 1, 3, 2}},
        {"code-cut-in-half", 5, 3, {5, 1, 0, 0, 2}},
        {"escape-cut-in-half", 5, 3, {5, 1, 0}},
        {"delta-cut-short", 5, 3, {5, 1, 0, 2, 1}},
        {"delta-without-bytes", 5, 3, {5, 1, 0, 2}},
        {"literal-cut-short", 5, 3, {5, 1, 0, 0, 0, 4, 1, 2}},
        {"literal-without-pad", 5, 3, {0, 3, 1, 2, 3}},
        {"run-index-beyond-palette", 5, 3, {2, 9, 2, 1, 0, 0, 3, 255, 0, 1}},
        {"literal-index-beyond-palette", 5, 3, {0, 4, 1, 9, 1, 0x99, 0, 0, 1, 2, 0, 1}},
        {"zero-run-counts", 5, 3, {0, 0, 0, 0, 1, 1, 0, 1}},
    };
}

// Random codes, weighted towards escapes and short counts so that every kind of code meets
// every other, at small sizes where edges are near.
std::vector<Stream> randomStreams() {
    std::mt19937 random(17);
    auto below = [&](uint32_t bound) { return static_cast<uint8_t>(random() % bound); };
    std::vector<Stream> streams;
    for (int i = 0; i < kRandomStreams; ++i) {
        Stream stream{"random-" + std::to_string(i), 1 + below(8), 1 + below(4), {}};
        int codes = 1 + below(12);
        for (int c = 0; c < codes; ++c) {
            uint8_t count = below(3) == 0 ? 0 : below(10);
            uint8_t code = count == 0 ? below(6) : below(8);
            stream.codes.push_back(count);
            stream.codes.push_back(code);
            if (count == 0 && code == 2) {
                stream.codes.push_back(below(6));
                stream.codes.push_back(below(3));
            } else if (count == 0 && code >= 3) {
                for (uint8_t b = 0; b < code; ++b) {
                    stream.codes.push_back(below(8));
                }
            }
        }
        if (below(4) != 0) {
            stream.codes.push_back(0);
            stream.codes.push_back(1);
        }
        streams.push_back(stream);
    }
    return streams;
}

BmpWriter paletteFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                     const std::vector<uint8_t>& pixels) {
    uint32_t sizeImage = compression == kBiRgb ? 0 : static_cast<uint32_t>(pixels.size());
    BmpWriter header = BmpWriter::infoHeader(width, height, bitCount, compression, kPaletteEntries, sizeImage);
    // Blue, green, red, unused: six colours that differ in every channel.
    header.bytes({0x10, 0x20, 0x30, 0, 0xF0, 0x00, 0x00, 0, 0x00, 0xE0, 0x00, 0, 0x00, 0x00, 0xD0, 0,
                  0x80, 0x80, 0x80, 0, 0xFF, 0xFF, 0xFF, 0});
    return BmpWriter::file(header, BmpWriter().append(pixels));
}

// Uncompressed rows of 1, 4 and 8 bits that use every index their bits can hold.
std::vector<std::pair<std::string, BmpWriter>> uncompressedFiles() {
    std::vector<uint8_t> rows;
    for (unsigned byte = 0; byte < 256; ++byte) {
        rows.push_back(static_cast<uint8_t>(byte));
    }
    return {
        {"pal8-beyond-palette.bmp", paletteFile(16, 16, 8, kBiRgb, rows)},
        {"pal4-beyond-palette.bmp", paletteFile(8, 32, 4, kBiRgb, rows)},
        {"pal1-beyond-palette.bmp", paletteFile(32, 8, 1, kBiRgb, rows)},
    };
}

// 16- and 32-bit pictures with bit-field masks Windows may or may not take: a channel without
// bits, channels that overlap, a channel whose bits are not contiguous.
std::vector<std::pair<std::string, BmpWriter>> maskFiles() {
    struct Masks {
        const char* name;
        uint32_t red, green, blue;
    };
    const Masks masks[] = {{"no-red", 0, 0x03E0, 0x001F},        {"no-green", 0x7C00, 0, 0x001F},
                           {"no-blue", 0x7C00, 0x03E0, 0},         {"none", 0, 0, 0},
                           {"overlapping", 0x7E00, 0x03F0, 0x001F}, {"gapped", 0x8F00, 0x40F0, 0x000F}};
    std::vector<std::pair<std::string, BmpWriter>> files;
    for (uint16_t bitCount : {uint16_t{16}, uint16_t{32}}) {
        for (const Masks& m : masks) {
            BmpWriter header = BmpWriter::infoHeader(4, 2, bitCount, kBiBitFields);
            header.u32(m.red).u32(m.green).u32(m.blue);
            BmpWriter pixels;
            for (uint32_t i = 0; i < 8; ++i) {
                uint32_t value = 0x9E37u * (i + 1);
                bitCount == 16 ? pixels.u16(value) : pixels.u32(value * 0x10001u);
            }
            files.emplace_back("masks" + std::to_string(bitCount) + "-" + m.name + ".bmp", BmpWriter::file(header, pixels));
        }
    }
    return files;
}

bool writeFile(const std::string& dir, const std::string& name, const BmpWriter& file) {
    const std::vector<uint8_t>& bytes = file.data();
    std::FILE* out = std::fopen((dir + "/" + name).c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "cannot write %s\n", name.c_str());
        return false;
    }
    std::printf("%s\n", name.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: irregular_bmps DIR\n");
        return 2;
    }
    std::vector<Stream> streams = chosenStreams();
    for (const Stream& stream : randomStreams()) {
        streams.push_back(stream);
    }
    for (const Stream& stream : streams) {
        for (bool four : {false, true}) {
            std::string name = std::string(four ? "rle4-" : "rle8-") + stream.name + ".bmp";
            BmpWriter file = paletteFile(stream.width, stream.height, four ? 4 : 8, four ? kBiRle4 : kBiRle8,
                                        stream.codes);
            if (!writeFile(argv[1], name, file)) {
                return 1;
            }
        }
    }
    std::vector<std::pair<std::string, BmpWriter>> others = uncompressedFiles();
    for (const auto& named : maskFiles()) {
        others.push_back(named);
    }
    for (const auto& [name, file] : others) {
        if (!writeFile(argv[1], name, file)) {
            return 1;
        }
    }
    return 0;
}
