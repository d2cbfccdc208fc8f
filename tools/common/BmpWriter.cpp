/*
 * Accumulates bytes in one growing vector through chained calls, each returning the writer, so a
 * picture is built as separate writers for header-and-colours and for pixels, then joined by file,
 * fileWithOffset or bare. The static builders make fresh writers and copy their inputs rather than
 * changing them. Nothing checks that fields agree with each other. The only sizes and offsets
 * worked out here are those in the file builders, taken from the byte counts actually appended.
 */
#include "common/BmpWriter.h"

#include <cstdio>

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

BmpWriter& BmpWriter::u8(uint32_t value) {
    data_.push_back(static_cast<uint8_t>(value & 0xFF));
    return *this;
}

// Low byte first: u16(0x1234) appends 0x34 then 0x12.
BmpWriter& BmpWriter::u16(uint32_t value) { return u8(value).u8(value >> 8); }

BmpWriter& BmpWriter::u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }

BmpWriter& BmpWriter::bytes(std::initializer_list<uint8_t> values) {
    data_.insert(data_.end(), values.begin(), values.end());
    return *this;
}

BmpWriter& BmpWriter::append(const std::vector<uint8_t>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
    return *this;
}

BmpWriter& BmpWriter::zeros(size_t count) {
    data_.insert(data_.end(), count, 0);
    return *this;
}

// Counts from the start of the whole buffer, so it pads a row only when that row began on a
// multiple of 4 bytes; row() pads from its own start instead.
BmpWriter& BmpWriter::padRow() {
    while (data_.size() % 4 != 0) {
        data_.push_back(0);
    }
    return *this;
}

BmpWriter& BmpWriter::colour(uint32_t rgb) { return u8(rgb).u8(rgb >> 8).u8(rgb >> 16).u8(0); }

BmpWriter& BmpWriter::row(const std::vector<uint32_t>& pixels, uint16_t bitCount) {
    // The start is kept so that padding counts only this row's bytes: three 24-bit pixels take 9
    // bytes and are padded to 12.
    const size_t start = data_.size();
    // 24-bit pixels are stored blue, green, red, with no fourth byte.
    if (bitCount == 24) {
        for (uint32_t rgb : pixels) {
            u8(rgb).u8(rgb >> 8).u8(rgb >> 16);
        }
    } else if (bitCount == 32) {
        for (uint32_t rgb : pixels) {
            colour(rgb);
        }
    } else {
        // At 4 bits the first index opens a new byte and sits in its high nibble (shift 8 - 4 =
        // 4), the second fills the low nibble (shift 0), and the third opens another byte. Indices
        // are masked to bitCount bits.
        const uint32_t mask = (1u << bitCount) - 1;
        int taken = 8;  // bits of the last byte already holding pixels
        for (uint32_t index : pixels) {
            if (taken == 8) {
                data_.push_back(0);
                taken = 0;
            }
            taken += bitCount;
            data_.back() = static_cast<uint8_t>(data_.back() | (index & mask) << (8 - taken));
        }
    }
    // Padded from the row's own start, whatever came before it.
    data_.resize(start + (data_.size() - start + 3) / 4 * 4, 0);
    return *this;
}

BmpWriter& BmpWriter::rle8Row(const std::vector<uint32_t>& indices) {
    const size_t width = indices.size();
    // Only the low 8 bits of each index are compared and written, as RLE8 stores one byte an
    // index.
    auto same = [&indices](size_t a, size_t b) { return (indices[a] & 0xFF) == (indices[b] & 0xFF); };
    size_t x = 0;
    while (x < width) {
        size_t run = 1;
        // A run covers at most 255 pixels, the most one count byte holds.
        while (x + run < width && run < 255 && same(x + run, x)) {
            ++run;
        }
        // Runs of three or more, and the last one or two pixels of a row, are written as encoded
        // runs, since a literal group must hold at least three pixels.
        if (run >= 3 || width - x < 3) {
            u8(static_cast<uint32_t>(run)).u8(indices[x]);
            x += run;
            continue;
        }
        // Literal pixels up to the next run of three; a literal group holds at least three.
        size_t count = 0;
        // Stops before the first place where three equal indices start, at 255 pixels, or at the
        // row's end.
        while (x + count < width && count < 255 &&
               !(x + count + 2 < width && same(x + count, x + count + 1) && same(x + count, x + count + 2))) {
            ++count;
        }
        // After a zero byte, counts 0, 1 and 2 are the end-of-line, end-of-picture and delta
        // escapes, so a shorter literal is widened to 3. At least three pixels remain here,
        // because the branch above took every case with fewer.
        if (count < 3) {
            count = 3;
        }
        u8(0).u8(static_cast<uint32_t>(count));
        for (size_t i = 0; i < count; ++i) {
            u8(indices[x + i]);
        }
        if (count & 1) {
            u8(0);  // literal groups end on a 16-bit boundary
        }
        x += count;
    }
    // Each row ends with the end-of-line escape 0 0; rleEnd adds 0 1 after the last row.
    return u8(0).u8(0);
}

BmpWriter& BmpWriter::rleEnd() { return u8(0).u8(1); }

bool BmpWriter::save(const std::string& path) const {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return false;
    }
    // An empty buffer writes nothing. fclose is still checked, since a buffered write can first
    // fail when it is flushed.
    bool written = data_.empty() || std::fwrite(data_.data(), 1, data_.size(), out) == data_.size();
    return std::fclose(out) == 0 && written;
}

BmpWriter BmpWriter::infoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                                uint32_t coloursUsed, uint32_t sizeImage, uint32_t headerSize) {
    BmpWriter header;
    // The fields in order are header size, width, height, one plane and bit count, then
    // compression, image size, horizontal and vertical resolution, colours used and important
    // colours (0).
    header.u32(headerSize).u32(static_cast<uint32_t>(width)).u32(static_cast<uint32_t>(height)).u16(1).u16(bitCount);
    header.u32(compression).u32(sizeImage).u32(kPixelsPerMetre).u32(kPixelsPerMetre).u32(coloursUsed).u32(0);
    // A 124-byte header gets 84 zero bytes beyond the 40 written.
    header.zeros(headerSize > 40 ? headerSize - 40 : 0);
    return header;
}

BmpWriter BmpWriter::coreHeader(uint16_t width, uint16_t height, uint16_t bitCount) {
    BmpWriter header;
    // Width and height are 16-bit here, unlike the info header's 32-bit fields.
    header.u32(12).u16(width).u16(height).u16(1).u16(bitCount);
    return header;
}

BmpWriter BmpWriter::fileWithOffset(const BmpWriter& dib, uint32_t pixelOffset) {
    BmpWriter file;
    // The file size counts the 14-byte header plus the DIB, the two reserved fields are zero, and
    // the offset is written as given.
    file.bytes({'B', 'M'}).u32(static_cast<uint32_t>(kFileHeaderBytes + dib.size())).u16(0).u16(0).u32(pixelOffset);
    return file.append(dib.data());
}

BmpWriter BmpWriter::file(const BmpWriter& headerAndColours, const BmpWriter& pixels, uint32_t gap) {
    BmpWriter dib = headerAndColours;
    dib.zeros(gap).append(pixels.data());
    // The offset points past the file header, the DIB header with its colours, and the gap: a
    // 40-byte header with 16 colours (64 bytes) and no gap gives 14 + 104 = 118.
    return fileWithOffset(dib, static_cast<uint32_t>(kFileHeaderBytes + headerAndColours.size() + gap));
}

BmpWriter BmpWriter::bare(const BmpWriter& headerAndColours, const BmpWriter& pixels) {
    BmpWriter dib = headerAndColours;
    return dib.append(pixels.data());
}

BmpWriter BmpWriter::rgb24Rows(int32_t width, int rows, const RgbAt& rgbAt) {
    BmpWriter pixels;
    // A non-positive width gives empty rows, and each one pads to zero bytes.
    std::vector<uint32_t> row(width > 0 ? static_cast<size_t>(width) : 0);
    for (int y = 0; y < rows; ++y) {
        for (size_t x = 0; x < row.size(); ++x) {
            // Row y is the y-th one written, so under a header with a positive height row 0 is the
            // bottom row.
            row[x] = rgbAt(static_cast<int>(x), y);
        }
        pixels.row(row, 24);
    }
    return pixels;
}

BmpWriter BmpWriter::rgb24(int32_t width, int32_t height, const RgbAt& rgbAt) {
    return file(infoHeader(width, height, 24), rgb24Rows(width, height, rgbAt));
}
