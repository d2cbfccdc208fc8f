// loadBmp on small files built here: layout, messages, refusal of what does not fit.
#include "common/BmpWriter.h"
#include "support/TempFiles.h"
#include "LoaderTestSupport.h"

#include "platform/hooks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Pixels = std::vector<uint8_t>;

// Gives the one message's text, or the count when there are none or several, for an assertion's
// output.
std::string messageOf(const LoadResult& result) {
    return result.messages.size() == 1 ? result.messages[0].text : "(" + std::to_string(result.messages.size()) +
                                                                       " messages)";
}

// Loads `bytes` from a file and expects a picture of this size and these RGB bytes, row 0 first.
void expectPicture(const BmpWriter& bytes, int32_t width, int32_t height, const Pixels& rgb) {
    LoadResult result = loadRecorded(writeTempFile("picture.bmp", bytes.data()));
    // Without a picture, the message says why, and the remaining checks are skipped.
    ASSERT_TRUE(result.image) << messageOf(result);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.image->width, width);
    EXPECT_EQ(result.image->height, height);
    EXPECT_EQ(result.pixels, rgb);
    // A result with handlesLeft above 0 means the loader left platform handles open.
    EXPECT_EQ(result.handlesLeft, 0u);
}

// Loads `bytes` from a file and expects no picture and exactly this one loader message.
void expectRefusal(const BmpWriter& bytes, const std::string& text) {
    LoadResult result = loadRecorded(writeTempFile("refused.bmp", bytes.data()));
    EXPECT_FALSE(result.image);
    ASSERT_EQ(result.messages.size(), 1u);
    // An MB_OK box captioned Error. ShownMessage's == ignores owner, so owner is compared with
    // result.focus on the next line.
    EXPECT_EQ(result.messages[0], (ShownMessage{text, "Error", MB_OK, nullptr}));
    EXPECT_EQ(result.messages[0].owner, result.focus);
    EXPECT_EQ(result.handlesLeft, 0u);
}

TEST(BmpLoader, DropsRowPaddingAndKeepsTheFilesRowOrder) {
    // Width 3 at 24 bits: 9 bytes of pixels and 3 of padding per row; the bottom row comes first.
    BmpWriter pixels;
    // Each 3-pixel row is 9 bytes padded to 12. The loader turns each B,G,R triple into R,G,B and
    // keeps the file's first, bottom row as its row 0.
    pixels.bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}).padRow().bytes({10, 11, 12, 13, 14, 15, 16, 17, 18}).padRow();
    expectPicture(BmpWriter::file(BmpWriter::infoHeader(3, 2, 24), pixels), 3, 2,
                  {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16});
}

// Rows are unpacked several pixels at a time and the last few one by one: every width up to
// twenty ends a row at a different place in that pattern, and a picture of more than 32 MB has
// its output backed by huge pages. Under the sanitizers a read or write past a row's end shows.
TEST(BmpLoader, EveryWidthComesOutWhole) {
    // Each channel mixes x and y, so neighbouring pixels and rows differ; every value is cut to 8
    // bits.
    auto rgbAt = [](int x, int y) {
        return static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 | static_cast<uint32_t>((x ^ y) & 0xFF) << 8 |
               static_cast<uint32_t>((x + 5 * y) & 0xFF);
    };
    // 4099 x 2730 x 3 is 33,570,810 bytes, just over 32 MB. A row of 4099 pixels is 12297 bytes,
    // so every row also carries 3 bytes of padding.
    std::vector<std::pair<int, int>> sizes = {{4099, 2730}};
    for (int width = 1; width <= 20; ++width) {
        sizes.emplace_back(width, 2);
    }
    // Widths 1 to 20, two rows each, follow the one large picture.
    for (auto [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Pixels rgb;
        rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t colour = rgbAt(x, y);
                rgb.insert(rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                       static_cast<uint8_t>(colour)});
            }
        }
        // rgb24 builds the file from the same function, so the file and the expected bytes
        // describe the same picture.
        expectPicture(BmpWriter::rgb24(width, height, rgbAt), width, height, rgb);
    }
}

TEST(BmpLoader, SkipsTheColoursOfA24BitBareDibButFollowsTheFileHeaderOffset) {
    // Colours-used 2 on a 24-bit picture: two unused palette entries lie before the pixels.
    BmpWriter header = BmpWriter::infoHeader(1, 1, 24, 0, 2);
    header.bytes({0xEE, 0xEE, 0xEE, 0, 0xDD, 0xDD, 0xDD, 0});
    BmpWriter pixels;
    pixels.bytes({10, 20, 30}).padRow();
    {
        SCOPED_TRACE("bare");
        // A bare DIB has no file header, so the pixels' position follows from the header size and
        // the colours alone.
        expectPicture(BmpWriter::bare(header, pixels), 1, 1, {30, 20, 10});
    }
    {
        SCOPED_TRACE("with a file header pointing past a gap");
        // Here the file header's offset points past an 8-byte gap after the palette, and the
        // loader must follow the offset.
        expectPicture(BmpWriter::file(header, pixels, 8), 1, 1, {30, 20, 10});
    }
}

TEST(BmpLoader, BareBitFieldPicturesHaveTheirPixelsAfterTheMasks) {
    BmpWriter header = BmpWriter::infoHeader(2, 1, 16, BI_BITFIELDS);
    // With BI_BITFIELDS the three 4-byte masks come before the pixels. These are 5-6-5, so 0xF800
    // and 0x07E0 come out as pure red and pure green.
    header.u32(0xF800).u32(0x07E0).u32(0x001F);
    BmpWriter pixels;
    pixels.u16(0xF800).u16(0x07E0);
    expectPicture(BmpWriter::bare(header, pixels), 2, 1, {255, 0, 0, 0, 255, 0});

    // A colours-used count of 1 puts one palette entry after the masks, to be skipped as well.
    // These masks put red in the lowest byte, so 0x00332211 reads as 0x11, 0x22, 0x33.
    BmpWriter withColours = BmpWriter::infoHeader(2, 1, 32, BI_BITFIELDS, 1);
    withColours.u32(0x000000FF).u32(0x0000FF00).u32(0x00FF0000).bytes({9, 9, 9, 0});
    BmpWriter wide;
    wide.u32(0x00332211).u32(0x00000080);
    expectPicture(BmpWriter::bare(withColours, wide), 2, 1, {0x11, 0x22, 0x33, 0x80, 0, 0});
}

TEST(BmpLoader, CoreHeaderSizesAreUnsignedWhateverTheirTopBits) {
    const BmpWriter palette = [] {
        BmpWriter colours;
        colours.bytes({0, 0, 0, 1, 2, 3});  // black, then red 3 green 2 blue 1
        return colours;
    }();
    {
        SCOPED_TRACE("width 0x8001");
        // 0x8001 has the top bit of 16 set. At 1 bit, a row of 0x8001 pixels takes 4097 bytes,
        // padded to 4100; the last 0x80 byte lights pixel 0x8000, the last one.
        BmpWriter header = BmpWriter::coreHeader(0x8001, 1, 1).append(palette.data());
        BmpWriter pixels;
        pixels.u8(0x80).zeros(4095).u8(0x80).padRow();  // first and last pixels lit
        LoadResult result = loadRecorded(writeTempFile("wide.bmp", BmpWriter::file(header, pixels).data()));
        ASSERT_TRUE(result.image) << messageOf(result);
        EXPECT_EQ(result.image->width, 0x8001);
        EXPECT_EQ(result.image->height, 1);
        // Pixel 0 takes palette entry 1, red 3, green 2, blue 1; the next pixel is black.
        EXPECT_EQ(Pixels(result.pixels.begin(), result.pixels.begin() + 6), (Pixels{3, 2, 1, 0, 0, 0}));
        EXPECT_EQ(Pixels(result.pixels.end() - 6, result.pixels.end()), (Pixels{0, 0, 0, 3, 2, 1}));
    }
    {
        SCOPED_TRACE("height 0x8001, as a bare DIB");
        BmpWriter header = BmpWriter::coreHeader(1, 0x8001, 1).append(palette.data());
        BmpWriter pixels;
        // Each one-pixel row at 1 bit is padded to 4 bytes. 0x7FFF zeroed rows of 4 bytes lie
        // between the lit bottom and top rows, 0x8001 rows in all.
        pixels.u8(0x80).padRow().zeros(4 * 0x7FFF).u8(0x80).padRow();  // bottom and top rows lit
        LoadResult result = loadRecorded(writeTempFile("tall.bmp", BmpWriter::bare(header, pixels).data()));
        ASSERT_TRUE(result.image) << messageOf(result);
        EXPECT_EQ(result.image->width, 1);
        EXPECT_EQ(result.image->height, 0x8001);
        EXPECT_EQ(Pixels(result.pixels.begin(), result.pixels.begin() + 6), (Pixels{3, 2, 1, 0, 0, 0}));
        // At width 1 the last three bytes are the top row.
        EXPECT_EQ(Pixels(result.pixels.end() - 3, result.pixels.end()), (Pixels{3, 2, 1}));
    }
}

// ---- The same picture in every encoding, stored bottom-up and top-down ---------------------

// 5 by 3 pixels of four colours, top row first as a person reads it.
const int kPicture[3][5] = {{0, 1, 2, 3, 0}, {1, 1, 0, 2, 3}, {3, 2, 1, 0, 1}};
const uint8_t kColours[4][3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {40, 80, 248}};  // red, green, blue

struct Encoding {
    const char* name;
    uint16_t bitCount;
    uint32_t compression;
};

// Direct colours are written pixel by pixel in the switch; palette indices are packed after it,
// because at 4 and 1 bits pixels share bytes.
BmpWriter encodeRow(const Encoding& encoding, const int* indices) {
    BmpWriter row;
    for (int x = 0; x < 5; ++x) {
        const uint8_t* c = kColours[indices[x]];
        switch (encoding.bitCount) {
            case 1:
            case 4:
            case 8: break;
            // 5-5-5 with red in bits 10 to 14. Each channel keeps its top five bits: 248 >> 3 =
            // 31.
            case 16: row.u16(static_cast<uint32_t>((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3))); break;
            case 24: row.bytes({c[2], c[1], c[0]}); break;
            default:
                // Plain 32 bits are blue, green, red, unused; the bit-field variant stores red lowest.
                if (encoding.compression == BI_BITFIELDS) {
                    row.bytes({c[0], c[1], c[2], 0x77});
                } else {
                    row.bytes({c[2], c[1], c[0], 0x77});
                }
        }
    }
    if (encoding.bitCount == 8) {
        for (int x = 0; x < 5; ++x) {
            row.u8(static_cast<uint32_t>(indices[x]));
        }
    } else if (encoding.bitCount == 4) {
        // Two 4-bit indices per byte, the first in the high nibble; the fifth index gets a byte of
        // its own with a zero low nibble.
        row.u8(static_cast<uint32_t>(indices[0] << 4 | indices[1])).u8(static_cast<uint32_t>(indices[2] << 4 | indices[3]));
        row.u8(static_cast<uint32_t>(indices[4] << 4));
    } else if (encoding.bitCount == 1) {
        // Two colours only: index 1 and above become 1.
        uint32_t bits = 0;
        for (int x = 0; x < 5; ++x) {
            // Pixel x goes to bit 7 - x, so the first pixel is the highest bit.
            bits |= static_cast<uint32_t>(indices[x] != 0) << (7 - x);
        }
        row.u8(bits);
    }
    // The row is padded from its own start to a multiple of four bytes: 5 bytes at 8 bits become
    // 8, and 15 at 24 bits become 16.
    return row.padRow();
}

BmpWriter encodePicture(const Encoding& encoding, bool topDown) {
    // A negative height marks a top-down picture.
    BmpWriter header = BmpWriter::infoHeader(5, topDown ? -3 : 3, encoding.bitCount, encoding.compression);
    if (encoding.compression == BI_BITFIELDS) {
        header.u32(0x000000FF).u32(0x0000FF00).u32(0x00FF0000);
    }
    if (encoding.bitCount <= 8) {
        // The palette lists every entry the bits can index, stored blue, green, red, zero. Entries
        // past index 3 repeat colour 3.
        for (int i = 0; i < (1 << encoding.bitCount); ++i) {
            const uint8_t* c = kColours[std::min(i, 3)];
            header.bytes({c[2], c[1], c[0], 0});
        }
    }
    BmpWriter rows;
    for (int r = 0; r < 3; ++r) {
        // A top-down file stores kPicture's top row first; a bottom-up file starts with its last
        // row, so both hold the same picture.
        rows.append(encodeRow(encoding, kPicture[topDown ? r : 2 - r]).data());
    }
    return BmpWriter::file(header, rows);
}

Pixels expectedPicture(const Encoding& encoding) {
    Pixels rgb;
    for (int r = 2; r >= 0; --r) {  // the loader's row 0 is the bottom row
        for (int x = 0; x < 5; ++x) {
            // At 1 bit every non-zero index was written as 1, so it shows as red.
            int index = encoding.bitCount == 1 ? std::min(kPicture[r][x], 1) : kPicture[r][x];
            for (int c = 0; c < 3; ++c) {
                uint8_t value = kColours[index][c];
                if (encoding.bitCount == 16) {
                    // A 5-bit channel widened to 8 bits: its five bits, then their top three. For
                    // 80, the stored 10 gives 80 | 2 = 82; 248 gives 248 | 7 = 255.
                    value = static_cast<uint8_t>((value & 0xF8) | (value >> 5));  // 5 bits, repeated
                }
                rgb.push_back(value);
            }
        }
    }
    return rgb;
}

class TopDown : public ::testing::TestWithParam<Encoding> {};

TEST_P(TopDown, GivesTheSamePictureAsItsBottomUpTwin) {
    const Encoding& encoding = GetParam();
    {
        SCOPED_TRACE("bottom-up");
        // Both files must decode to the same bytes, with the loader's row 0 at the bottom either
        // way.
        expectPicture(encodePicture(encoding, false), 5, 3, expectedPicture(encoding));
    }
    {
        SCOPED_TRACE("top-down");
        expectPicture(encodePicture(encoding, true), 5, 3, expectedPicture(encoding));
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, TopDown,
                         ::testing::Values(Encoding{"pal1", 1, BI_RGB}, Encoding{"pal4", 4, BI_RGB},
                                           Encoding{"pal8", 8, BI_RGB}, Encoding{"rgb16", 16, BI_RGB},
                                           Encoding{"rgb24", 24, BI_RGB}, Encoding{"rgb32", 32, BI_RGB},
                                           Encoding{"masks32", 32, BI_BITFIELDS}),
                         [](const ::testing::TestParamInfo<Encoding>& row) { return std::string(row.param.name); });

TEST(BmpLoader, WidensFiveAndSixBitChannelsByRepeatingTheirBits) {
    BmpWriter pixels;
    // Each 5-bit value is followed by its own top three bits: 1 gives 8 | 0 = 8, 16 gives 128 | 4
    // = 132, and 31 gives 255.
    pixels.u16(0x0000).u16(0x0421).u16(0x4210).u16(0x7FFF);  // 5-5-5: 0, 1, 16, 31 in every channel
    expectPicture(BmpWriter::file(BmpWriter::infoHeader(4, 1, 16), pixels), 4, 1,
                  {0, 0, 0, 8, 8, 8, 132, 132, 132, 255, 255, 255});

    BmpWriter header = BmpWriter::infoHeader(3, 1, 16, BI_BITFIELDS);
    header.u32(0xF800).u32(0x07E0).u32(0x001F);
    BmpWriter greens;
    // A 6-bit green is followed by its top two bits: 32 gives 128 | 2 = 130, 1 gives 4, and 63
    // gives 255. Three 2-byte pixels are padded to 8 bytes.
    greens.u16(0x07E0).u16(0x0400).u16(0x0020).padRow();  // green 63, 32, 1 of 6 bits
    expectPicture(BmpWriter::file(header, greens), 3, 1, {0, 255, 0, 0, 130, 0, 0, 4, 0});
}

// As Windows does (under Wine): a channel whose mask has a gap is read from its lowest run of
// bits, and a channel without bits is refused.
TEST(BmpLoader, BitFieldChannelsAreReadFromTheirLowestRunOfBits) {
    BmpWriter gapped = BmpWriter::infoHeader(1, 1, 16, BI_BITFIELDS);
    gapped.u32(0x8F00).u32(0x40F0).u32(0x000F);  // the top bits of red and green lie beyond a gap
    BmpWriter pixel;
    pixel.u16(0x8A5C).padRow();  // red 0xA, green 5, blue 0xC in their 4-bit runs; stray bit 15 set
    // A 4-bit value widens by repeating itself: 0xA becomes 0xAA and 5 becomes 0x55. Bit 15 lies
    // only in red's gap, so it is not read.
    expectPicture(BmpWriter::file(gapped, pixel), 1, 1, {0xAA, 0x55, 0xCC});

    BmpWriter noBlue = BmpWriter::infoHeader(1, 1, 16, BI_BITFIELDS);
    noBlue.u32(0x7C00).u32(0x03E0).u32(0);
    // A zero blue mask is refused with the conversion error; it is not read as a black channel.
    expectRefusal(BmpWriter::file(noBlue, pixel), "Image file conversion error.");
}

// ---- Refusals -----------------------------------------------------------------------------

struct BadFile {
    const char* name;
    BmpWriter bytes;
    const char* text;
};

// Lets gtest name a case instead of printing its bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

BmpWriter paletteFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                     const BmpWriter& pixels, uint32_t coloursUsed = 4) {
    BmpWriter header = BmpWriter::infoHeader(width, height, bitCount, compression, coloursUsed,
                                           compression == BI_RGB ? 0 : static_cast<uint32_t>(pixels.size()));
    // Four entries, stored blue, green, red, zero, match the default coloursUsed of 4.
    header.bytes({0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});  // black, red, green, blue
    return BmpWriter::file(header, pixels);
}

BmpWriter bytesOf(std::initializer_list<uint8_t> values) {
    BmpWriter bytes;
    return bytes.bytes(values);
}

std::vector<BadFile> badFiles() {
    const char* unknown = "Unknown DIB file format.";
    const char* conversion = "Image file conversion error.";
    const char* memory = "Out of memory.";
    // One 24-bit pixel padded to four bytes, used wherever the pixels themselves do not matter.
    BmpWriter onePixel = bytesOf({1, 2, 3, 0});
    // The seventh argument sets the header size. The loader refuses 108 and 124 as unknown
    // formats, both after a file header and bare.
    BmpWriter longHeader = BmpWriter::infoHeader(1, 1, 24, 0, 0, 0, 108);
    BmpWriter v5Header = BmpWriter::infoHeader(1, 1, 24, 0, 0, 0, 124);
    BmpWriter cutHeader = BmpWriter::infoHeader(1, 1, 24);
    // 256 colours are declared, but only 40 bytes follow, ten entries, so the palette runs past
    // the end of the file.
    BmpWriter shortPalette = BmpWriter::infoHeader(2, 1, 8, 0, 256);
    shortPalette.zeros(40);
    // Headers the loader cannot read give the unknown-format message. Sizes, depths, compressions,
    // offsets and pixel data that do not add up give the conversion error. Pictures too large for
    // memory give Out of memory. 0xFFFFFFF0, used as a header size or as a pixel offset, lies far
    // past the end of any of these files.
    return {
        {"header108", BmpWriter::file(longHeader, onePixel), unknown},
        {"header124", BmpWriter::file(v5Header, onePixel), unknown},
        {"bareHeader108", BmpWriter::bare(longHeader, onePixel), unknown},
        {"headerSize64", BmpWriter::file(BmpWriter::infoHeader(1, 1, 24, 0, 0, 0, 64), onePixel), unknown},
        {"headerSizeHuge", BmpWriter::file(BmpWriter().u32(0xFFFFFFF0).zeros(36), onePixel), unknown},
        {"oneByte", bytesOf({'B'}), unknown},
        {"fileHeaderOnly", bytesOf({'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0}), unknown},
        {"headerCutShort", BmpWriter::fileWithOffset(bytesOf({40, 0, 0, 0, 1, 0, 0, 0, 1, 0}), 54), unknown},
        {"coreHeaderCutShort", BmpWriter::bare(bytesOf({12, 0, 0, 0, 1, 0, 1, 0}), {}), unknown},
        {"pixelOffsetPastTheEnd", BmpWriter::fileWithOffset(BmpWriter(cutHeader).append(onePixel.data()), 5000),
         conversion},
        {"pixelOffsetHuge", BmpWriter::fileWithOffset(BmpWriter(cutHeader).append(onePixel.data()), 0xFFFFFFF0),
         conversion},
        {"rowsMissing", BmpWriter::file(BmpWriter::infoHeader(4, 4, 24), bytesOf({1, 2, 3, 4, 5, 6})), conversion},
        {"paletteCutShort", BmpWriter::bare(shortPalette, {}), conversion},
        {"widthZero", BmpWriter::file(BmpWriter::infoHeader(0, 1, 24), onePixel), conversion},
        {"heightZero", BmpWriter::file(BmpWriter::infoHeader(1, 0, 24), onePixel), conversion},
        {"widthNegative", BmpWriter::file(BmpWriter::infoHeader(-1, 1, 24), onePixel), conversion},
        {"bitCount0", BmpWriter::file(BmpWriter::infoHeader(1, 1, 0), onePixel), conversion},
        {"bitCount2", paletteFile(1, 1, 2, BI_RGB, onePixel), conversion},
        {"bitCount64", BmpWriter::file(BmpWriter::infoHeader(1, 1, 64), BmpWriter().zeros(8)), conversion},
        {"jpegCompression", BmpWriter::file(BmpWriter::infoHeader(1, 1, 24, 4), onePixel), conversion},
        {"rle8At4Bits", paletteFile(1, 1, 4, BI_RLE8, bytesOf({1, 1, 0, 1})), conversion},
        {"rleTopDown", paletteFile(1, -1, 8, BI_RLE8, bytesOf({1, 1, 0, 1})), conversion},
        // Sizes whose products overflow, or pictures far too large, are refused before any allocation.
        {"sidesOfTwoBillion", BmpWriter::file(BmpWriter::infoHeader(0x7FFFFFFF, 0x7FFFFFFF, 24), onePixel), memory},
        {"heightMinimum", BmpWriter::file(BmpWriter::infoHeader(1, INT32_MIN, 24), onePixel), memory},
        {"rleClaiming20000Squared", paletteFile(20000, 20000, 8, BI_RLE8, bytesOf({0, 1})), memory},
    };
}

class RefusedFile : public ::testing::TestWithParam<BadFile> {};

// Every bad file is written and loaded on its own, and must give exactly its one message.
TEST_P(RefusedFile, GivesOneMessageAndNoPicture) { expectRefusal(GetParam().bytes, GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFile, ::testing::ValuesIn(badFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& row) { return std::string(row.param.name); });

// ---- Run-length codes and palette indices, drawn as Windows draws them ---------------------

struct RleCase {
    const char* name;
    uint16_t bitCount;
    BmpWriter codes;
    Pixels rgb;
};

void PrintTo(const RleCase& rle, std::ostream* out) { *out << rle.name; }

// The four entries of paletteFile's palette, as R,G,B.
const uint8_t K[3] = {0, 0, 0};
const uint8_t R[3] = {255, 0, 0};
const uint8_t G[3] = {0, 255, 0};
const uint8_t B[3] = {0, 0, 255};

// A picture from its pixels, bottom row first.
Pixels rows(std::initializer_list<const uint8_t*> pixels) {
    Pixels rgb;
    for (const uint8_t* pixel : pixels) {
        rgb.insert(rgb.end(), pixel, pixel + 3);
    }
    return rgb;
}

// The pixels are those Windows' own conversion gives for the same 4 by 2 file (under Wine):
// what falls outside the picture is dropped, indices beyond the palette are black, and the
// pixels decoded since the last end-of-line, move or end code are lost when the codes run out
// before another such code.
std::vector<RleCase> rleCases() {
    // A code pair n, i paints n pixels of index i. 0,0 ends a line, 0,1 ends the picture, and
    // 0,2,dx,dy moves. In runsAndEnds, 4,1 paints the bottom row red, 0,0 ends it, 2,2 and 2,3
    // give green, green, blue, blue, and 0,1 ends. At 4 bits a run alternates its two nibbles:
    // 4,0x12 is red, green, red, green.
    return {
        {"runsAndEnds", 8, bytesOf({4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 0, 1}), rows({R, R, R, R, G, G, B, B})},
        {"oddLiteralIsPadded", 8, bytesOf({0, 3, 1, 2, 3, 0, 1, 2, 0, 0, 4, 3, 0, 1}), rows({R, G, B, G, B, B, B, B})},
        {"deltaLeavesBlack", 8, bytesOf({1, 1, 0, 2, 2, 1, 1, 3, 0, 1}), rows({R, K, K, K, K, K, K, B})},
        {"endOfLineAfterTheLastRow", 8, bytesOf({4, 1, 0, 0, 4, 1, 0, 0, 0, 1}), rows({R, R, R, R, R, R, R, R})},
        {"rle4RunAlternates", 4, bytesOf({4, 0x12, 0, 0, 3, 0x33, 0, 1}), rows({R, G, R, G, B, B, B, K})},
        {"rle4OddLiteralIsPadded", 4, bytesOf({0, 3, 0x12, 0x30, 1, 0x10, 0, 1}), rows({R, G, B, R, K, K, K, K})},
        {"runPastTheRowEnd", 8, bytesOf({5, 1, 0, 1}), rows({R, R, R, R, K, K, K, K})},
        {"rle4RunPastTheRowEnd", 4, bytesOf({5, 0x11, 0, 1}), rows({R, R, R, R, K, K, K, K})},
        {"literalPastTheRowEnd", 8, bytesOf({2, 1, 0, 3, 1, 1, 1, 0, 0, 1}), rows({R, R, R, R, K, K, K, K})},
        {"rle4LiteralPastTheRowEnd", 4, bytesOf({0, 5, 0x12, 0x31, 0x20, 0, 0, 1}), rows({R, G, B, R, K, K, K, K})},
        {"rowWithoutEndOfLine", 8, bytesOf({4, 1, 2, 2, 0, 0, 1, 3, 0, 1}), rows({R, R, R, R, B, K, K, K})},
        {"deltaPastTheRowEnd", 8, bytesOf({0, 2, 5, 0, 1, 2, 0, 0, 1, 3, 0, 1}), rows({K, K, K, K, B, K, K, K})},
        {"deltaPastTheLastRow", 8, bytesOf({1, 1, 0, 2, 0, 3, 1, 2, 0, 1}), rows({R, K, K, K, K, K, K, K})},
        {"runAfterTheLastRow", 8, bytesOf({0, 0, 0, 0, 1, 1, 0, 1}), rows({K, K, K, K, K, K, K, K})},
        {"runIndexBeyondPalette", 8, bytesOf({2, 4, 2, 1, 0, 1}), rows({K, K, R, R, K, K, K, K})},
        {"literalIndexBeyondPalette", 8, bytesOf({0, 3, 1, 9, 1, 0, 0, 1}), rows({R, K, R, K, K, K, K, K})},
        {"noEndCodeLosesTheOpenRow", 8, bytesOf({4, 2, 0, 0, 1, 3}), rows({G, G, G, G, K, K, K, K})},
        {"codeCutInHalf", 8, bytesOf({4, 1, 0, 0, 2, 2, 0}), rows({R, R, R, R, K, K, K, K})},
        {"deltaCutShortKeepsTheRowBefore", 8, bytesOf({2, 1, 0, 2, 1}), rows({R, R, K, K, K, K, K, K})},
        {"literalCutShort", 8, bytesOf({2, 1, 0, 0, 2, 2, 0, 4, 1, 1}), rows({R, R, K, K, K, K, K, K})},
    };
}

class RunLength : public ::testing::TestWithParam<RleCase> {};

TEST_P(RunLength, DrawsTheCodesAsWindowsDoes) {
    const RleCase& rle = GetParam();
    // 8-bit codes go with BI_RLE8 and 4-bit codes with BI_RLE4, each in a 4 by 2 picture with the
    // four-entry palette.
    expectPicture(paletteFile(4, 2, rle.bitCount, rle.bitCount == 8 ? BI_RLE8 : BI_RLE4, rle.codes), 4, 2, rle.rgb);
}

INSTANTIATE_TEST_SUITE_P(Codes, RunLength, ::testing::ValuesIn(rleCases()),
                         [](const ::testing::TestParamInfo<RleCase>& row) { return std::string(row.param.name); });

TEST(BmpLoader, UncompressedIndicesBeyondThePaletteAreBlack) {
    // Index 4 is one past the four entries. At 4 bits, 0x3F holds index 3 (blue) and then 15,
    // padded to a 4-byte row.
    expectPicture(paletteFile(4, 1, 8, BI_RGB, bytesOf({0, 1, 2, 4})), 4, 1, rows({K, R, G, K}));
    expectPicture(paletteFile(2, 1, 4, BI_RGB, bytesOf({0x3F, 0, 0, 0})), 2, 1, rows({B, K}));
}

// ---- Files that cannot be opened, and platform calls that fail ----------------------------

TEST(BmpLoader, NamesTheFileItCannotOpenAndSaysNothingElse) {
    std::string empty = writeTempFile("empty.bmp", {});
    std::string longName = tempFolder() + "/" + std::string(300, 'n') + ".bmp";
    // An empty file, the folder itself and a 304-character file name all fail at the open step,
    // and give the same message as a missing file.
    for (const std::string& path : {tempFolder() + "/missing.bmp", empty, tempFolder(), longName}) {
        SCOPED_TRACE(path);
        LoadResult result = loadRecorded(path);
        EXPECT_FALSE(result.image);
        ASSERT_EQ(result.messages.size(), 1u);
        // The open message names the path and ends in a newline, which the other loader messages
        // do not have.
        EXPECT_EQ(result.messages[0], (ShownMessage{"Failed to open DIB file " + path + ".\n", "Error", MB_OK, nullptr}));
        EXPECT_EQ(result.handlesLeft, 0u);
    }
}

struct FailingCall {
    const char* call;
    const char* text;  // null: the open failure, with the name
};

void PrintTo(const FailingCall& failing, std::ostream* out) { *out << failing.call; }

class PlatformFailure : public ::testing::TestWithParam<FailingCall> {
protected:
    // Forced failures are cleared after each case, so none reaches the next test.
    void TearDown() override { hooks::clearFailures(); }
};

TEST_P(PlatformFailure, ShowsOneMessageAndReleasesWhatWasObtained) {
    BmpWriter pixels;
    pixels.bytes({1, 2, 3}).padRow();
    std::string path = writeTempFile("good.bmp", BmpWriter::file(BmpWriter::infoHeader(1, 1, 24), pixels).data());
    // Only the named platform call is made to fail; otherwise the file is a good 1 by 1 picture.
    hooks::failCall(GetParam().call);
    LoadResult result = loadRecorded(path);
    // A null text stands for the open message, which includes this run's path.
    std::string text = GetParam().text ? GetParam().text : "Failed to open DIB file " + path + ".\n";
    EXPECT_FALSE(result.image);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].text, text);
    EXPECT_EQ(result.handlesLeft, 0u);
}

// Failures while opening, mapping or sizing the file give the open message with the path. Failures
// while making the drawing surfaces give Out of memory, and a failing SetDIBits gives the
// conversion error.
INSTANTIATE_TEST_SUITE_P(Calls, PlatformFailure,
                         ::testing::Values(FailingCall{"CreateFileA", nullptr},
                                           FailingCall{"CreateFileMappingA", nullptr},
                                           FailingCall{"MapViewOfFile", nullptr}, FailingCall{"GetFileSize", nullptr},
                                           FailingCall{"CreateCompatibleDC", "Out of memory."},
                                           FailingCall{"CreateDIBSection", "Out of memory."},
                                           FailingCall{"SelectObject", "Out of memory."},
                                           FailingCall{"SetDIBits", "Image file conversion error."}),
                         [](const ::testing::TestParamInfo<FailingCall>& row) { return std::string(row.param.call); });

}  // namespace
