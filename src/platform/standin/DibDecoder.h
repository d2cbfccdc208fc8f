// The DIB conversion behind SetDIBits: any encoding of the Windows bitmap format to 24 bits.
//
// The source is untrusted (it usually comes straight from a file). Every read is bounded by
// what the caller says may be read and every size product is checked. What Windows draws, this
// draws the same way: indices beyond the palette are black, run-length codes that leave the
// picture have what falls outside dropped. A description Windows does not take, or
// uncompressed rows shorter than the picture, are refused.
#pragma once

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace standin {

// Where converted pixels go: rows of blue, green, red bytes, `stride` bytes apart.
struct DibTarget {
    BYTE* bits = nullptr;
    LONG width = 0;
    LONG height = 0;  // as in a header: positive for bottom-up rows, negative for top-down
    size_t stride = 0;
};

class DibDecoder {
public:
    // Used for a block whose end the caller does not know: the header alone says how long it is.
    static constexpr size_t kUnbounded = SIZE_MAX;

    // Reads the source's description (a BITMAPINFO or BITMAPCOREINFO with its colour table or
    // masks), of which at most `infoBytes` bytes may be read.
    DibDecoder(const void* info, size_t infoBytes);

    // False when the description is not one the conversion accepts.
    bool valid() const { return valid_; }

    // Converts up to `scanLines` scan lines, counted from the bottom of the picture and starting
    // at `startScan`, from `bits` (of which at most `bitsBytes` bytes may be read) into the
    // target. Returns the number of scan lines converted, or 0 when the source is refused.
    int convert(const BYTE* bits, size_t bitsBytes, UINT startScan, UINT scanLines, const DibTarget& target) const;

private:
    enum class Format { Palette1, Palette4, Palette8, Rle4, Rle8, Masks16, Bgr24, Bgr32, Masks32 };

    // One colour channel of a 16- or 32-bit pixel, widened to 8 bits.
    struct Channel {
        uint32_t mask = 0;
        unsigned shift = 0;
        unsigned bits = 0;
        std::vector<uint8_t> widened;  // by value, for channels of up to 16 bits
        bool set(uint32_t channelMask);
        uint8_t value(uint32_t pixel) const;
    };

    bool readDescription(const BYTE* info, size_t infoBytes);
    bool readPalette(const BYTE* table, size_t tableBytes, uint32_t entries, size_t entrySize);
    bool readMasks(const BYTE* masks, size_t maskBytes);

    BYTE* targetRow(const DibTarget& target, uint64_t scan) const;
    bool convertRows(const BYTE* bits, size_t bitsBytes, uint64_t startScan, uint64_t lines,
                     const DibTarget& target) const;
    void convertRow(const BYTE* source, BYTE* out, uint64_t columns) const;

    // Where run-length decoding stands: the position, and the first column decoded since the
    // last code that keeps what was decoded.
    struct RleCursor {
        uint64_t x = 0;
        uint64_t y = 0;
        uint64_t left = 0;
        uint64_t columns = 0;  // of the picture that reach the target
    };
    // `size` bytes of codes. False only when its working memory cannot be had.
    bool convertRle(const BYTE* bits, size_t size, uint64_t startScan, uint64_t lines, const DibTarget& target) const;
    void keepDecoded(const BYTE* scratch, const RleCursor& cursor, uint64_t startScan, uint64_t lines,
                     const DibTarget& target) const;
    void putRun(BYTE* scratch, RleCursor& cursor, unsigned count, unsigned code) const;
    void putLiteral(BYTE* scratch, RleCursor& cursor, unsigned count, const BYTE* source) const;

    bool valid_ = false;
    Format format_ = Format::Bgr24;
    int64_t width_ = 0;
    int64_t height_ = 0;  // always positive; topDown_ says which way the rows run
    bool topDown_ = false;
    unsigned bitCount_ = 0;
    uint32_t sizeImage_ = 0;
    // Blue, green, red in bits 0 to 23; black for indices beyond the source's palette.
    uint32_t palette_[256] = {};
    // For 4-bit pictures: both pixels of each byte, blue-green-red twice, flags in the top byte.
    std::vector<uint64_t> pairs_;
    Channel red_;
    Channel green_;
    Channel blue_;
};

}  // namespace standin
