// The bitmap writer the tests and benchmarks build their files with: what it writes, the
// show's loader decodes to the pixels asked for, and the tools' header reader accepts.
#include "common/BmpHeader.h"
#include "common/BmpWriter.h"
#include "image/BmpLoader.h"
#include "platform/hooks.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Row = std::vector<uint32_t>;

// One way of storing pixels: bits per pixel, and whether rows are run-length coded. Only the 8-bit
// entry uses rle.
struct Encoding {
    const char* name;
    uint16_t bitCount;
    bool rle;
};

const Encoding kEncodings[] = {{"pal1", 1, false}, {"pal4", 4, false}, {"pal8", 8, false},
                               {"rle8", 8, true},  {"rgb24", 24, false}, {"rgb32", 32, false}};

// Palette entry i: a colour no other entry of the first 256 has.
uint32_t paletteColour(uint32_t index) { return (index * 0x010307u + 0x204060u) & 0xFFFFFF; }

// Index of the pixel at x in row y: runs, literal stretches and a run longer than 255 on
// row 0, within the palette of `bitCount` bits.
uint32_t indexAt(int x, int y, uint16_t bitCount) {
    // Row 0 is 270 threes and then x % 5, so at width 300 the rle writer must split a run of 270
    // at 255. The other rows cycle through 11 values: x 4, y 1 gives 29 / 3 = 9, and 9 % 11 = 9.
    uint32_t value = y == 0 ? (x < 270 ? 3u : static_cast<uint32_t>(x) % 5) : static_cast<uint32_t>(x * 7 + y) / 3 % 11;
    // Palette depths keep only the low bits: at 1 bit, 9 becomes 1; at 4 bits, 9 stays 9.
    return bitCount >= 24 ? value : value % (1u << bitCount);
}

Bytes writePicture(const Encoding& encoding, int width, int height) {
    // Above 8 bits a pixel holds its colour directly, so no palette is written, and paletteColour
    // gives the expected colour for both kinds.
    const bool colours = encoding.bitCount > 8;
    BmpWriter pixels;
    for (int y = 0; y < height; ++y) {
        Row row;
        for (int x = 0; x < width; ++x) {
            uint32_t index = indexAt(x, y, encoding.bitCount);
            row.push_back(colours ? paletteColour(index) : index);
        }
        // Rows go to the pixel writer bottom row first, in the order the file stores them; rle
        // rows are closed by rleEnd after the loop.
        encoding.rle ? pixels.rle8Row(row) : pixels.row(row, encoding.bitCount);
    }
    if (encoding.rle) {
        pixels.rleEnd();
    }
    // A palette picture lists every entry its bits can index: 2, 16 or 256.
    const uint32_t entries = colours ? 0 : 1u << encoding.bitCount;
    // The compression is 1 for rle and 0 otherwise, and the pixel byte count goes into the header.
    BmpWriter header = BmpWriter::infoHeader(width, height, encoding.bitCount, encoding.rle ? 1 : 0, entries,
                                             static_cast<uint32_t>(pixels.size()));
    for (uint32_t i = 0; i < entries; ++i) {
        header.colour(paletteColour(i));
    }
    return BmpWriter::file(header, pixels).data();
}

TEST(BmpWriter, ThePicturesItWritesDecodeToTheirPixels) {
    // Any loader message means a file was refused, so every box fails the test and is answered
    // with IDOK.
    hooks::setMessageBoxHook([](HWND, const std::string& text, const std::string&, UINT) {
        ADD_FAILURE() << "loader: " << text;
        return IDOK;
    });
    for (const Encoding& encoding : kEncodings) {
        for (int width : {1, 2, 3, 5, 9, 300}) {
            SCOPED_TRACE(std::string(encoding.name) + " width " + std::to_string(width));
            const int height = 3;
            const Bytes file = writePicture(encoding, width, height);

            // The tools' header reader and pixel check run on the bytes first; then the show's
            // loader reads the same bytes saved as a file.
            BmpHeader header = readBmpHeader(file.data(), file.size());
            ASSERT_TRUE(header.valid) << header.problem;
            EXPECT_EQ(checkBmpPixels(header, file.data(), file.size()), "");
            EXPECT_EQ(header.fileSize, file.size());
            EXPECT_EQ(header.bitCount, encoding.bitCount);
            EXPECT_EQ(header.compression, encoding.rle ? 1u : 0u);

            std::unique_ptr<RgbImage> image(loadBmp(writeTempFile("picture.bmp", file).c_str()));
            ASSERT_TRUE(image);
            // Holding the loader's pixel buffer here frees it on every path out of this pass, the
            // early returns of ASSERT included.
            std::unique_ptr<uint8_t[]> decoded(image->pixels);
            ASSERT_EQ(image->width, width);
            ASSERT_EQ(image->height, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    // The decoded rows are three bytes per pixel with no padding. Their row y is
                    // compared with indexAt's row y, so both count rows from the bottom.
                    const uint8_t* rgb = decoded.get() + (static_cast<size_t>(y) * width + x) * 3;
                    const uint32_t got = static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
                    ASSERT_EQ(got, paletteColour(indexAt(x, y, encoding.bitCount))) << "x " << x << " y " << y;
                }
            }
        }
    }
    // Removing the hook lets later tests see message boxes as usual.
    hooks::setMessageBoxHook(nullptr);
}

// The codes a row becomes: what the picture test cannot tell apart, since both ways decode.
TEST(BmpWriter, Rle8RowsUseRunsOfThreeOrMoreAndEvenLiteralGroups) {
    struct Case {
        const char* name;
        Row indices;
        Bytes codes;
    };
    // Runs of three or more become count, index. A literal group becomes 0, count, then the
    // indices, padded to an even length. One or two pixels left over become runs of one. Each row
    // ends with 0, 0, and a run of 300 is split into 255 + 45.
    const Case cases[] = {
        {"one run", {5, 5, 5, 5}, {4, 5, 0, 0}},
        {"two left: runs of one", {1, 2}, {1, 1, 1, 2, 0, 0}},
        {"odd literal group padded", {1, 2, 3}, {0, 3, 1, 2, 3, 0, 0, 0}},
        {"literal group of at least three", {1, 2, 3, 3, 3}, {0, 3, 1, 2, 3, 0, 2, 3, 0, 0}},
        {"literal up to the next run", {1, 2, 3, 4, 4, 4}, {0, 3, 1, 2, 3, 0, 3, 4, 0, 0}},
        {"run split at 255", Row(300, 7), {255, 7, 45, 7, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so data() holds only this row's codes.
        EXPECT_EQ(BmpWriter().rle8Row(c.indices).data(), c.codes) << c.name;
    }
}

TEST(BmpWriter, RowsArePackedFromTheHighBitsAndPaddedFromTheirOwnStart) {
    struct Case {
        const char* name;
        Row pixels;
        uint16_t bitCount;
        Bytes bytes;
    };
    // Each row follows one 0xFF byte, so padding must be counted from the row's own start. The
    // 1-bit row's nine bits take 0xB0 and 0x80, plus two zero bytes to reach four; the empty row
    // adds nothing.
    const Case cases[] = {
        {"1-bit", {1, 0, 1, 1, 0, 0, 0, 0, 1}, 1, {0xFF, 0xB0, 0x80, 0, 0}},
        {"4-bit", {1, 2, 3}, 4, {0xFF, 0x12, 0x30, 0, 0}},
        {"8-bit, out of range bits dropped", {0x1FF}, 8, {0xFF, 0xFF, 0, 0, 0}},
        {"24-bit", {0x112233}, 24, {0xFF, 0x33, 0x22, 0x11, 0}},
        {"32-bit", {0x112233}, 32, {0xFF, 0x33, 0x22, 0x11, 0}},
        {"empty row", {}, 8, {0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BmpWriter().u8(0xFF).row(c.pixels, c.bitCount).data(), c.bytes) << c.name;
    }
}

TEST(BmpWriter, SavesItsBytesOrSaysItCannot) {
    // Two pixels, black then white, make a small file whose size the writer knows.
    const BmpWriter file = BmpWriter::rgb24(2, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; });
    const std::string path = tempFolder() + "/saved.bmp";
    ASSERT_TRUE(file.save(path));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    ASSERT_TRUE(in);
    // One byte more than expected is asked for, so a file longer than written would show as a
    // larger count.
    Bytes read(file.size() + 1);
    EXPECT_EQ(std::fread(read.data(), 1, read.size(), in.get()), file.size());
    read.resize(file.size());
    EXPECT_EQ(read, file.data());
    // A folder that does not exist makes save return false.
    EXPECT_FALSE(file.save(tempFolder() + "/no-such-folder/saved.bmp"));
}

}  // namespace
