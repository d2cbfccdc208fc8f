#include "platform/standin/DibDecoder.h"

#include "base/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

namespace standin {

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kMaskBytes = 12;

using le::u16;
using le::u32;

// The larger headers (V2 to V5) begin as the 40-byte one and keep the masks inside the header.
bool knownInfoHeader(uint32_t size) {
    return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool encodingAccepted(uint32_t compression, unsigned bitCount, bool topDown) {
    switch (compression) {
        case BI_RGB:
            return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                   bitCount == 32;
        // Run-length pictures are always stored bottom-up.
        case BI_RLE8: return bitCount == 8 && !topDown;
        case BI_RLE4: return bitCount == 4 && !topDown;
        case BI_BITFIELDS: return bitCount == 16 || bitCount == 32;
        default: return false;
    }
}

// Narrow channels are widened by repeating their bits (full scale stays full scale); wider
// ones are rounded to the nearest 8-bit value.
uint8_t widen(uint32_t value, unsigned bits) {
    if (bits <= 8) {
        uint32_t out = value << (8 - bits);
        for (unsigned have = bits; have < 8; have += bits) {
            out |= out >> bits;
        }
        return static_cast<uint8_t>(out & 0xFF);
    }
    uint64_t top = bits >= 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
    return static_cast<uint8_t>((static_cast<uint64_t>(value) * 255 + top / 2) / top);
}

inline void put(BYTE* out, uint32_t bgr) {
    out[0] = static_cast<BYTE>(bgr);
    out[1] = static_cast<BYTE>(bgr >> 8);
    out[2] = static_cast<BYTE>(bgr >> 16);
}

// Writes a pixel as one 4-byte store whose last byte spills into the next pixel, which is
// written after it: only for pixels that have a next one in the row.
inline void putSpilling(BYTE* out, uint32_t bgr) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out, &bgr, 4);
#else
    put(out, bgr);
#endif
}

// Two pixels (six bytes) as one 8-byte store spilling into the pixels after them.
inline void putPairSpilling(BYTE* out, uint64_t pair) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out, &pair, 8);
#else
    put(out, static_cast<uint32_t>(pair));
    put(out + 3, static_cast<uint32_t>(pair >> 24));
#endif
}

}  // namespace

bool DibDecoder::Channel::set(uint32_t channelMask) {
    if (channelMask == 0) {
        return false;  // Windows takes no channel without bits
    }
    shift = 0;
    while (!((channelMask >> shift) & 1u)) {
        ++shift;
    }
    // Windows reads a channel from its lowest run of bits and ignores any bits above a gap.
    uint32_t run = channelMask >> shift;
    bits = 0;
    while (bits < 32 && ((run >> bits) & 1u)) {
        ++bits;
    }
    mask = bits >= 32 ? channelMask : ((1u << bits) - 1) << shift;
    if (bits <= 16) {
        widened.resize(size_t{1} << bits);
        for (uint32_t v = 0; v < widened.size(); ++v) {
            widened[v] = widen(v, bits);
        }
    }
    return true;
}

uint8_t DibDecoder::Channel::value(uint32_t pixel) const {
    uint32_t v = (pixel & mask) >> shift;
    return bits <= 16 ? widened[v] : widen(v, bits);
}

DibDecoder::DibDecoder(const void* info, size_t infoBytes) {
    valid_ = info && readDescription(static_cast<const BYTE*>(info), infoBytes);
}

bool DibDecoder::readDescription(const BYTE* info, size_t infoBytes) {
    if (infoBytes < 4) {
        return false;
    }
    uint32_t headerSize = u32(info);
    bool core = headerSize == kCoreHeaderSize;
    if ((!core && !knownInfoHeader(headerSize)) || infoBytes < headerSize) {
        return false;
    }
    uint32_t compression = BI_RGB;
    uint32_t coloursUsed = 0;
    if (core) {
        width_ = u16(info + 4);
        height_ = u16(info + 6);
        bitCount_ = u16(info + 10);
    } else {
        width_ = static_cast<int32_t>(u32(info + 4));
        int64_t height = static_cast<int32_t>(u32(info + 8));
        topDown_ = height < 0;
        height_ = topDown_ ? -height : height;
        bitCount_ = u16(info + 14);
        compression = u32(info + 16);
        sizeImage_ = u32(info + 20);
        coloursUsed = u32(info + 32);
    }
    if (width_ <= 0 || height_ <= 0 || !encodingAccepted(compression, bitCount_, topDown_)) {
        return false;
    }
    const BYTE* table = info + headerSize;
    size_t tableBytes = infoBytes - headerSize;
    if (bitCount_ <= 8) {
        uint32_t full = 1u << bitCount_;
        uint32_t entries = coloursUsed == 0 ? full : std::min(coloursUsed, full);
        if (!readPalette(table, tableBytes, entries, core ? 3 : 4)) {
            return false;
        }
        switch (bitCount_) {
            case 1: format_ = Format::Palette1; break;
            case 4: format_ = compression == BI_RLE4 ? Format::Rle4 : Format::Palette4; break;
            default: format_ = compression == BI_RLE8 ? Format::Rle8 : Format::Palette8; break;
        }
        if (format_ == Format::Palette4) {
            pairs_.resize(256);
            for (unsigned pair = 0; pair < 256; ++pair) {
                pairs_[pair] = palette_[pair >> 4] | uint64_t{palette_[pair & 0x0F]} << 24;
            }
        }
        return true;
    }
    if (bitCount_ == 24) {
        format_ = Format::Bgr24;
        return true;
    }
    if (compression == BI_BITFIELDS) {
        // The 40-byte header is followed by its masks; the larger ones hold them at the same place.
        bool inHeader = headerSize > kInfoHeaderSize;
        if (!readMasks(inHeader ? info + kInfoHeaderSize : table, inHeader ? kMaskBytes : tableBytes)) {
            return false;
        }
    } else if (bitCount_ == 16) {
        red_.set(0x7C00);
        green_.set(0x03E0);
        blue_.set(0x001F);
    } else {
        red_.set(0xFF0000);
        green_.set(0xFF00);
        blue_.set(0xFF);
    }
    bool plain32 = red_.mask == 0xFF0000 && green_.mask == 0xFF00 && blue_.mask == 0xFF;
    format_ = bitCount_ == 16 ? Format::Masks16 : (plain32 ? Format::Bgr32 : Format::Masks32);
    return true;
}

bool DibDecoder::readPalette(const BYTE* table, size_t tableBytes, uint32_t entries, size_t entrySize) {
    if (entries * entrySize > tableBytes) {
        return false;
    }
    // Indices beyond the source's palette are black, as on Windows.
    std::fill(std::begin(palette_), std::end(palette_), 0u);
    for (uint32_t i = 0; i < entries && i < 256; ++i) {
        const BYTE* entry = table + i * entrySize;
        palette_[i] = static_cast<uint32_t>(entry[0]) | (static_cast<uint32_t>(entry[1]) << 8) |
                      (static_cast<uint32_t>(entry[2]) << 16);
    }
    return true;
}

bool DibDecoder::readMasks(const BYTE* masks, size_t maskBytes) {
    return maskBytes >= kMaskBytes && red_.set(u32(masks)) && green_.set(u32(masks + 4)) && blue_.set(u32(masks + 8));
}

BYTE* DibDecoder::targetRow(const DibTarget& target, uint64_t scan) const {
    uint64_t rows = target.height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(target.height))
                                      : static_cast<uint64_t>(target.height);
    if (scan >= rows) {
        return nullptr;  // the target is smaller than the source: the rest is clipped
    }
    uint64_t row = target.height < 0 ? rows - 1 - scan : scan;
    return target.bits + row * target.stride;
}

int DibDecoder::convert(const BYTE* bits, size_t bitsBytes, UINT startScan, UINT scanLines,
                        const DibTarget& target) const {
    if (!valid_ || !bits || !target.bits || target.width <= 0 || target.height == 0 ||
        static_cast<int64_t>(startScan) >= height_) {
        return 0;
    }
    uint64_t lines = std::min<uint64_t>(scanLines, static_cast<uint64_t>(height_) - startScan);
    if (lines == 0) {
        return 0;
    }
    if (format_ == Format::Rle4 || format_ == Format::Rle8) {
        size_t size = sizeImage_ != 0 ? std::min<size_t>(sizeImage_, bitsBytes) : bitsBytes;
        if (size == kUnbounded) {
            return 0;  // neither the caller nor the header says where the codes end
        }
        if (!convertRle(bits, size, startScan, lines, target)) {
            return 0;
        }
    } else if (!convertRows(bits, bitsBytes, startScan, lines, target)) {
        return 0;
    }
    return static_cast<int>(std::min<uint64_t>(lines, INT32_MAX));
}

bool DibDecoder::convertRows(const BYTE* bits, size_t bitsBytes, uint64_t startScan, uint64_t lines,
                             const DibTarget& target) const {
    // width_ < 2^31 and bitCount_ <= 32, so the stride cannot overflow; the product can.
    uint64_t stride = (static_cast<uint64_t>(width_) * bitCount_ + 31) / 32 * 4;
    uint64_t needed = 0;
    if (__builtin_mul_overflow(stride, lines, &needed) || needed > SIZE_MAX ||
        (bitsBytes != kUnbounded && needed > bitsBytes)) {
        return false;
    }
    uint64_t columns = std::min<uint64_t>(static_cast<uint64_t>(width_), static_cast<uint64_t>(target.width));
    for (uint64_t i = 0; i < lines; ++i) {
        // A top-down source holds its highest scan line first.
        uint64_t scan = topDown_ ? startScan + lines - 1 - i : startScan + i;
        BYTE* out = targetRow(target, scan);
        if (out) {
            convertRow(bits + i * stride, out, columns);
        }
    }
    return true;
}

void DibDecoder::convertRow(const BYTE* source, BYTE* out, uint64_t columns) const {
    // Every pixel but the row's last is written with a spilling store, the last one exactly.
    uint64_t x = 0;
    switch (format_) {
        case Format::Palette1:
            for (; x < columns; ++x, out += 3) {
                uint32_t colour = palette_[(source[x >> 3] >> (7 - (x & 7))) & 1];
                x + 1 < columns ? putSpilling(out, colour) : put(out, colour);
            }
            break;
        case Format::Palette4: {
            const uint64_t* pairs = pairs_.data();
            for (; x + 2 < columns; x += 2, out += 6) {
                putPairSpilling(out, pairs[source[x >> 1]]);
            }
            for (; x < columns; ++x, out += 3) {
                put(out, palette_[(x & 1) ? source[x >> 1] & 0x0F : source[x >> 1] >> 4]);
            }
            break;
        }
        case Format::Palette8:
            for (; x + 1 < columns; ++x, out += 3) {
                putSpilling(out, palette_[source[x]]);
            }
            put(out, palette_[source[x]]);
            break;
        case Format::Bgr24: std::memcpy(out, source, static_cast<size_t>(columns * 3)); break;
        case Format::Bgr32:
            for (; x + 1 < columns; ++x, out += 3) {
                putSpilling(out, u32(source + 4 * x));
            }
            put(out, u32(source + 4 * x));
            break;
        case Format::Masks16:
        case Format::Masks32:
            for (; x < columns; ++x, out += 3) {
                uint32_t pixel = format_ == Format::Masks16 ? u16(source + 2 * x) : u32(source + 4 * x);
                out[0] = blue_.value(pixel);
                out[1] = green_.value(pixel);
                out[2] = red_.value(pixel);
            }
            break;
        case Format::Rle4:
        case Format::Rle8: break;  // decoded by convertRle
    }
}

// Run-length codes: a count and a colour, or 0 and an escape (end of line, end of picture, a
// move, or a run of literal pixels padded to 16 bits). As Windows does, pixels that fall outside
// the picture are dropped, and the pixels decoded since the last end-of-line, move or end code
// are kept only once such a code follows: a stream that runs out before one, or whose last code
// is cut short, loses them. Each row is decoded into `scratch` and copied out at those codes.
bool DibDecoder::convertRle(const BYTE* bits, size_t size, uint64_t startScan, uint64_t lines,
                            const DibTarget& target) const {
    RleCursor cursor;
    cursor.columns = std::min<uint64_t>(static_cast<uint64_t>(width_), static_cast<uint64_t>(target.width));
    // Left as it comes: only what the codes wrote is ever copied out. Room for the last pixel's
    // spilling store. (No wider than a target row, which is in memory: the size fits size_t.)
    std::unique_ptr<BYTE[]> scratch(new (std::nothrow) BYTE[static_cast<size_t>(cursor.columns * 3 + 8)]);
    if (!scratch) {
        return false;
    }
    uint64_t height = static_cast<uint64_t>(height_);
    size_t at = 0;
    while (size - at >= 2 && cursor.y < height) {
        unsigned count = bits[at];
        unsigned code = bits[at + 1];
        at += 2;
        if (count != 0) {
            putRun(scratch.get(), cursor, count, code);
        } else if (code >= 3) {
            size_t bytes = format_ == Format::Rle4 ? (code + 1) / 2 : code;
            if (size - at < bytes + (bytes & 1)) {
                return true;  // a literal cut short
            }
            putLiteral(scratch.get(), cursor, code, bits + at);
            at += bytes + (bytes & 1);
        } else {
            keepDecoded(scratch.get(), cursor, startScan, lines, target);
            if (code == 1 || (code == 2 && size - at < 2)) {
                return true;
            }
            cursor.x = code == 0 ? 0 : cursor.x + bits[at];
            cursor.y += code == 0 ? 1 : bits[at + 1];
            at += code == 0 ? 0 : 2;
            cursor.left = std::min(cursor.x, cursor.columns);
        }
    }
    return true;
}

// Copies the pixels decoded since the last keeping code to the target, where it wants them.
void DibDecoder::keepDecoded(const BYTE* scratch, const RleCursor& cursor, uint64_t startScan, uint64_t lines,
                             const DibTarget& target) const {
    uint64_t right = std::min(cursor.x, cursor.columns);
    bool wanted = cursor.y >= startScan && cursor.y - startScan < lines;
    BYTE* row = wanted ? targetRow(target, cursor.y) : nullptr;
    if (row && right > cursor.left) {
        std::memcpy(row + 3 * cursor.left, scratch + 3 * cursor.left, static_cast<size_t>(3 * (right - cursor.left)));
    }
}

void DibDecoder::putRun(BYTE* scratch, RleCursor& cursor, unsigned count, unsigned code) const {
    bool four = format_ == Format::Rle4;
    uint32_t first = palette_[four ? code >> 4 : code];
    uint32_t second = palette_[four ? code & 0x0F : code];
    uint64_t end = std::min(cursor.x + count, cursor.columns);
    for (uint64_t x = cursor.x, i = 0; x < end; ++x, ++i) {
        putSpilling(scratch + 3 * x, (i & 1) ? second : first);
    }
    cursor.x += count;
}

void DibDecoder::putLiteral(BYTE* scratch, RleCursor& cursor, unsigned count, const BYTE* source) const {
    bool four = format_ == Format::Rle4;
    uint64_t end = std::min(cursor.x + count, cursor.columns);
    for (uint64_t x = cursor.x, i = 0; x < end; ++x, ++i) {
        unsigned index = four ? ((i & 1) ? source[i / 2] & 0x0F : source[i / 2] >> 4) : source[i];
        putSpilling(scratch + 3 * x, palette_[index]);
    }
    cursor.x += count;
}

}  // namespace standin
