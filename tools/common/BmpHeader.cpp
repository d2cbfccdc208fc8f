/*
 * Reads the file and DIB headers of a bitmap held in memory and checks the pixel data they
 * describe. readBmpHeader fills a BmpHeader, setting valid only once a supported header size has
 * been read, and works out the pixel offset itself for a bare DIB. checkBmpPixels then takes that
 * header with the same bytes and either walks the RLE stream or compares the uncompressed row size
 * against what is left after the offset. encoding turns the same fields into a readable name.
 */
#include "BmpHeader.h"

#include "base/LittleEndian.h"

#include <cstdint>

namespace {

using le::u16;
using le::u32;

// Size of the BM file header; when it is present the DIB header starts at this offset.
constexpr size_t kFileHeader = 14;

// Walks an RLE8 or RLE4 stream of `rows` rows; empty when it ends properly inside the data.
std::string walkRle(const uint8_t* p, size_t size, bool fourBit, int64_t rows) {
    size_t at = 0;
    int64_t row = 0;
    // Every code is two bytes, so a stream that ends mid-pair, or never reaches code 1, is
    // reported as truncated.
    while (at + 2 <= size) {
        uint8_t count = p[at];
        uint8_t code = p[at + 1];
        at += 2;
        // An encoded run repeats one byte, so it adds no bytes and moves no row; only escapes,
        // with count 0, matter here.
        if (count != 0) {
            continue;  // a run of `count` pixels
        }
        if (code == 0) {
            ++row;  // end of line
        } else if (code == 1) {
            // End of picture is fine unless end-of-line codes went past the last row; a final
            // end-of-line leaves row equal to rows, which passes.
            return row <= rows ? std::string() : "its RLE data runs past the last row";
        } else if (code == 2) {
            // A delta escape carries two more bytes, dx then dy; only dy changes the row.
            if (at + 2 > size) {
                break;
            }
            row += p[at + 1];
            at += 2;
        } else {
            // `code` literal pixels, padded to a 16-bit boundary
            size_t bytes = fourBit ? (static_cast<size_t>(code) + 1) / 2 : code;
            // For RLE4 a literal of 5 pixels takes (5 + 1) / 2 = 3 bytes, padded to 4; an RLE8
            // literal of 3 pixels takes 3 bytes, padded to 4.
            at += bytes + (bytes & 1);
        }
        if (row > rows) {
            return "its RLE data runs past the last row";
        }
    }
    return "truncated: its RLE data stops before the end-of-picture code";
}

}  // namespace

std::string BmpHeader::encoding() const {
    std::string name;
    switch (compression) {
        case 1: name = "8-bit RLE"; break;
        case 2: name = "4-bit RLE"; break;
        case 3: name = std::to_string(bitCount) + "-bit bit fields"; break;
        default:
            name = std::to_string(bitCount) + "-bit";
            if (bitCount <= 8) {
                name += " palette";
            }
    }
    // The 40-byte info header is taken as the usual one and not named; any other size is appended.
    if (headerSize == 12) {
        name += ", 12-byte core header";
    } else if (headerSize != 40) {
        name += ", " + std::to_string(headerSize) + "-byte header";
    }
    return name;
}

BmpHeader readBmpHeader(const uint8_t* data, size_t size) {
    BmpHeader h;
    // The file header is optional: without it the DIB header starts the file.
    bool fileHeader = size >= 2 && data[0] == 'B' && data[1] == 'M';
    size_t base = fileHeader ? kFileHeader : 0;
    // Four bytes are the least needed to read the DIB header's size field.
    if (size < base + 4) {
        h.problem = "empty or too short";
        return h;
    }
    if (fileHeader) {
        h.fileSize = u32(data + 2);
        h.pixelOffset = u32(data + 10);
    }
    h.headerSize = u32(data + base);
    const uint8_t* dib = data + base;
    size_t entryBytes = 4;
    // The core header stores 16-bit width and height, has no compression or colours-used field,
    // and its palette entries take three bytes.
    if (h.headerSize == 12) {
        if (size < base + 12) {
            h.problem = "truncated inside its header";
            return h;
        }
        h.width = u16(dib + 4);
        h.height = u16(dib + 6);
        h.bitCount = static_cast<uint16_t>(u16(dib + 10));
        // Without a colours-used field every index gets an entry: 8 bits gives 256, more than 8
        // gives none.
        h.paletteEntries = h.bitCount <= 8 ? 1u << h.bitCount : 0;
        entryBytes = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= 124) {
        if (size < base + 40) {
            h.problem = "truncated inside its header";
            return h;
        }
        h.width = static_cast<int32_t>(u32(dib + 4));
        h.height = static_cast<int32_t>(u32(dib + 8));
        h.bitCount = static_cast<uint16_t>(u16(dib + 14));
        h.compression = u32(dib + 16);
        uint32_t used = u32(dib + 32);
        // A colours-used count of 0 means the full palette for the bit count.
        h.paletteEntries = used != 0 ? used : (h.bitCount <= 8 ? 1u << h.bitCount : 0);
    } else {
        // Without the BM signature nothing marks the bytes as a bitmap, so an unknown size is
        // reported as not one.
        h.problem = fileHeader ? "unknown header size " + std::to_string(h.headerSize) : "not a bitmap file";
        return h;
    }
    if (!fileHeader) {
        // With no file header pointing at them, the pixels are taken to follow the header, the 12
        // bytes of bit masks of a 40-byte bit-fields header, and the palette: a 40-byte 8-bit
        // header with colours-used 0 gives 40 + 256 * 4 = 1064.
        uint64_t masks = h.headerSize == 40 && h.compression == 3 ? 12 : 0;
        uint64_t offset = h.headerSize + masks + static_cast<uint64_t>(h.paletteEntries) * entryBytes;
        // Clamped to the 32-bit field rather than wrapping.
        h.pixelOffset = offset > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(offset);
    }
    h.valid = true;
    return h;
}

std::string checkBmpPixels(const BmpHeader& h, const uint8_t* data, size_t size) {
    // A bare DIB has fileSize 0, so only files with a file header can fail here.
    if (h.fileSize > size) {
        return "truncated: " + std::to_string(size) + " of the " + std::to_string(h.fileSize) + " bytes it declares";
    }
    if (h.pixelOffset >= size) {
        return "truncated: no pixel data";
    }
    // A negative height marks a top-down picture; only the row count matters here.
    int64_t rows = h.height < 0 ? -h.height : h.height;
    const uint8_t* pixels = data + h.pixelOffset;
    size_t available = size - h.pixelOffset;
    if (h.compression == 1 || h.compression == 2) {
        return walkRle(pixels, available, h.compression == 2, rows);
    }
    // Rows are padded to 4 bytes: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes a row. A
    // negative width counts as zero.
    uint64_t stride = ((static_cast<uint64_t>(h.width < 0 ? 0 : h.width) * h.bitCount + 31) / 32) * 4;
    uint64_t needed = stride * static_cast<uint64_t>(rows);
    if (needed > available) {
        return "truncated: " + std::to_string(available) + " of " + std::to_string(needed) + " bytes of pixels";
    }
    return {};
}
