#include "image/BmpLoader.h"

#include "base/LittleEndian.h"
#include "image/ByteReader.h"
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr uint16_t kFileMagic = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kMaskBytes = 12;
constexpr DWORD kInvalidFileSize = 0xFFFFFFFF;
// Larger pictures are refused before anything is allocated for them: an RLE file of a few bytes
// may claim any size. The limit is on the area, so that a long thin picture still loads.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

const char* const kUnknownFormat = "Unknown DIB file format.";
const char* const kOutOfMemory = "Out of memory.";
const char* const kConversionError = "Image file conversion error.";

void showError(const char* text) { MessageBoxA(GetFocus(), text, "Error", MB_OK); }

using le::u16;
using le::u32;

// Everything the loader obtains, released in one place: the device context before the section
// selected into it, the view before its mapping and the mapping before its file.
struct Resources {
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE mapping = nullptr;
    const uint8_t* view = nullptr;
    size_t size = 0;
    BITMAPINFO* record = nullptr;
    BITMAPINFOHEADER* target = nullptr;
    HDC memoryDc = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ previous = nullptr;
    const uint8_t* sectionBits = nullptr;

    bool open(const char* fileName) {
        file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (!mapping) {
            return false;
        }
        view = static_cast<const uint8_t*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        if (!view) {
            return false;
        }
        // Every read is bounded by this size: a size that cannot be had, or a file of 4 GB and
        // more, counts as a file that cannot be read.
        DWORD high = 0;
        DWORD low = GetFileSize(file, &high);
        size = low;
        return high == 0 && low != kInvalidFileSize;
    }

    void release() {
        if (memoryDc) {
            if (previous) {
                SelectObject(memoryDc, previous);
            }
            DeleteDC(memoryDc);
        }
        if (section) {
            DeleteObject(section);
        }
        delete target;
        std::free(record);
        if (view) {
            UnmapViewOfFile(view);
        }
        if (mapping) {
            CloseHandle(mapping);
        }
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
};

// Where the pieces of the DIB lie in the file, checked against its size.
struct Layout {
    size_t headerOffset = 0;
    uint32_t headerSize = 0;
    bool hasFileHeader = false;
    uint32_t pixelOffsetInFile = 0;
    WORD paletteEntries = 0;
    size_t pixelOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = BI_RGB;
};

bool readHeader(const ByteReader& file, Layout& layout) {
    uint16_t magic = 0;
    if (file.readU16(0, magic) && magic == kFileMagic) {
        layout.hasFileHeader = true;
        layout.headerOffset = kFileHeaderSize;
        if (!file.readU32(10, layout.pixelOffsetInFile)) {
            return false;
        }
    }
    if (!file.readU32(layout.headerOffset, layout.headerSize)) {
        return false;
    }
    // A recognised header must be whole before any of its fields is read.
    bool known = layout.headerSize == kCoreHeaderSize || layout.headerSize == kInfoHeaderSize;
    return !known || file.has(layout.headerOffset, layout.headerSize);
}

void fillFromCore(const uint8_t* header, const uint8_t* palette, Layout& layout, BITMAPINFO& record) {
    BITMAPINFOHEADER& info = record.bmiHeader;
    info.biSize = kInfoHeaderSize;
    info.biWidth = u16(header + 4);
    info.biHeight = u16(header + 6);
    info.biPlanes = u16(header + 8);
    info.biBitCount = u16(header + 10);
    info.biCompression = BI_RGB;
    info.biClrUsed = layout.paletteEntries;
    info.biClrImportant = layout.paletteEntries;
    for (WORD i = 0; i < layout.paletteEntries; ++i) {
        record.bmiColors[i].rgbBlue = palette[3 * i];
        record.bmiColors[i].rgbGreen = palette[3 * i + 1];
        record.bmiColors[i].rgbRed = palette[3 * i + 2];
        record.bmiColors[i].rgbReserved = 0;
    }
}

void fillFromInfo(const uint8_t* header, const uint8_t* colours, size_t colourBytes, Layout& layout,
                  BITMAPINFO& record) {
    std::memcpy(&record.bmiHeader, header, kInfoHeaderSize);
    // The conversion sees exactly the entries copied here, whatever the header claims.
    record.bmiHeader.biClrUsed = layout.paletteEntries;
    std::memcpy(record.bmiColors, colours, colourBytes);
}

// The conversion record, with the palette (or bit-field masks) it needs.
const char* buildRecord(const ByteReader& file, const uint8_t* view, Resources& res, Layout& layout) {
    const uint8_t* header = view + layout.headerOffset;
    layout.paletteEntries = paletteSize(header);
    // Room for three bit-field masks ahead of the palette, which only 16- and 32-bit pictures have.
    size_t entries = 3 + static_cast<size_t>(layout.paletteEntries);
    res.record = static_cast<BITMAPINFO*>(std::calloc(1, kInfoHeaderSize + 4 * entries));
    if (!res.record) {
        return kOutOfMemory;
    }
    size_t coloursAt = layout.headerOffset + layout.headerSize;
    if (layout.headerSize == kCoreHeaderSize) {
        size_t paletteBytes = 3 * static_cast<size_t>(layout.paletteEntries);
        if (!file.has(coloursAt, paletteBytes)) {
            return kConversionError;
        }
        fillFromCore(header, view + coloursAt, layout, *res.record);
        layout.pixelOffset = coloursAt + paletteBytes;
    } else if (layout.headerSize == kInfoHeaderSize) {
        bool masks = u32(header + 16) == BI_BITFIELDS;
        size_t colourBytes = 4 * static_cast<size_t>(layout.paletteEntries) + (masks ? kMaskBytes : 0);
        if (!file.has(coloursAt, colourBytes)) {
            return kConversionError;
        }
        fillFromInfo(header, view + coloursAt, colourBytes, layout, *res.record);
        layout.pixelOffset = coloursAt + colourBytes;
    } else {
        return kUnknownFormat;
    }
    if (layout.hasFileHeader) {
        layout.pixelOffset = layout.pixelOffsetInFile;
    }
    const BITMAPINFOHEADER& info = res.record->bmiHeader;
    layout.width = info.biWidth;
    layout.height = info.biHeight;
    layout.bitCount = info.biBitCount;
    layout.compression = info.biCompression;
    return nullptr;
}

bool encodingKnown(const Layout& layout) {
    switch (layout.compression) {
        case BI_RGB:
            return layout.bitCount == 1 || layout.bitCount == 4 || layout.bitCount == 8 || layout.bitCount == 16 ||
                   layout.bitCount == 24 || layout.bitCount == 32;
        case BI_RLE8: return layout.bitCount == 8 && layout.height > 0;
        case BI_RLE4: return layout.bitCount == 4 && layout.height > 0;
        case BI_BITFIELDS: return layout.bitCount == 16 || layout.bitCount == 32;
        default: return false;
    }
}

int64_t absoluteHeight(const Layout& layout) {
    return layout.height < 0 ? -static_cast<int64_t>(layout.height) : layout.height;
}

// The pixel data must lie wholly inside the file. An RLE stream is as long as its header
// says; one that says nothing is bounded by what is there.
const char* checkPixels(const ByteReader& file, Layout& layout, BITMAPINFO& record) {
    if (layout.width <= 0 || layout.height == 0 || !encodingKnown(layout)) {
        return kConversionError;
    }
    // Both factors are below 2^31: the product cannot overflow.
    if (static_cast<int64_t>(layout.width) * absoluteHeight(layout) > kMaxPixels) {
        return kOutOfMemory;
    }
    if (layout.pixelOffset > file.size()) {
        return kConversionError;
    }
    size_t available = file.size() - layout.pixelOffset;
    if (layout.compression == BI_RLE8 || layout.compression == BI_RLE4) {
        // A stream cut short of its stated length is a cut file: Windows' conversion would read
        // the stated length, past the end of the file's view.
        DWORD claimed = record.bmiHeader.biSizeImage;
        if (claimed > available) {
            return kConversionError;
        }
        record.bmiHeader.biSizeImage = claimed == 0 ? static_cast<DWORD>(available) : claimed;
        return available == 0 ? kConversionError : nullptr;
    }
    uint64_t stride = ((static_cast<uint64_t>(layout.width) * layout.bitCount + 31) / 32) * 4;
    return stride * static_cast<uint64_t>(absoluteHeight(layout)) > available ? kConversionError : nullptr;
}

// The target: a 24-bit section of the same size, selected into a memory device context.
const char* createTarget(Resources& res, const Layout& layout) {
    res.memoryDc = CreateCompatibleDC(nullptr);
    if (!res.memoryDc) {
        return kOutOfMemory;
    }
    res.target = new (std::nothrow) BITMAPINFOHEADER;
    if (!res.target) {
        return kOutOfMemory;
    }
    std::memset(res.target, 0, sizeof *res.target);
    res.target->biSize = kInfoHeaderSize;
    res.target->biWidth = layout.width;
    // A top-down file converts into the usual bottom-up section: row 0 is the bottom row either way.
    res.target->biHeight = static_cast<LONG>(absoluteHeight(layout));
    res.target->biPlanes = 1;
    res.target->biBitCount = 24;
    res.target->biCompression = BI_RGB;
    res.target->biSizeImage = static_cast<DWORD>(absoluteHeight(layout) * layout.width * 3);
    void* bits = nullptr;
    res.section = CreateDIBSection(res.memoryDc, reinterpret_cast<BITMAPINFO*>(res.target), DIB_RGB_COLORS, &bits,
                                   nullptr, 0);
    if (!res.section || !bits) {
        return kOutOfMemory;
    }
    res.sectionBits = static_cast<const uint8_t*>(bits);
    res.previous = SelectObject(res.memoryDc, res.section);
    return res.previous ? nullptr : kOutOfMemory;
}

inline void swapPixel(const uint8_t* section, uint8_t* output) {
    output[0] = section[2];
    output[1] = section[1];
    output[2] = section[0];
}

#if defined(__x86_64__)
// Four pixels at a time with one byte shuffle: sixteen bytes are read and written for every
// twelve, the last four written being the next pixel's, which the next step writes again. Stops
// where a 16-byte read or write would leave the row.
__attribute__((target("ssse3"))) int32_t repackShuffled(const uint8_t* section, int32_t width, uint8_t* output) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15);
    int32_t x = 0;
    for (; x + 6 <= width; x += 4, section += 12, output += 12) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(section));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}

bool canShuffle() {
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}
#endif

// Packs the start of a row eight pixels (three 64-bit words) at a time: within those 24 bytes,
// every blue byte takes the red value two bytes on and every red byte the blue value two bytes
// back, while green stays. Returns how many pixels it packed.
int32_t repackWords(const uint8_t* section, int32_t width, uint8_t* output) {
    int32_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (; x + 8 <= width; x += 8, section += 24, output += 24) {
        uint64_t a = 0;
        uint64_t b = 0;
        uint64_t c = 0;
        std::memcpy(&a, section, 8);
        std::memcpy(&b, section + 8, 8);
        std::memcpy(&c, section + 16, 8);
        // Masks of the bytes that are first (blue), middle (green) and last (red) in their pixel.
        uint64_t outA = (a & 0xFF0000FF0000FF00ull) | (((a >> 16) | (b << 48)) & 0x00FF0000FF0000FFull) |
                        ((a << 16) & 0x0000FF0000FF0000ull);
        uint64_t outB = (b & 0x0000FF0000FF0000ull) | (((b >> 16) | (c << 48)) & 0xFF0000FF0000FF00ull) |
                        (((b << 16) | (a >> 48)) & 0x00FF0000FF0000FFull);
        uint64_t outC = (c & 0x00FF0000FF0000FFull) | ((c >> 16) & 0x0000FF0000FF0000ull) |
                        (((c << 16) | (b >> 48)) & 0xFF0000FF0000FF00ull);
        std::memcpy(output, &outA, 8);
        std::memcpy(output + 8, &outB, 8);
        std::memcpy(output + 16, &outC, 8);
    }
#else
    (void)section;
    (void)width;
    (void)output;
#endif
    return x;
}

// Blue-green-red rows padded to 4 bytes become packed red-green-blue rows. Loading a picture
// is mostly this loop, so the bulk of each row goes as many pixels at a time as the machine
// allows, and the last few one by one.
void repack(const uint8_t* section, int32_t width, int64_t rows, uint8_t* output) {
    size_t padding = static_cast<size_t>(width % 4);
#if defined(__x86_64__)
    auto bulk = canShuffle() ? repackShuffled : repackWords;
#else
    auto bulk = repackWords;
#endif
    for (int64_t row = 0; row < rows; ++row) {
        int32_t x = bulk(section, width, output);
        section += 3 * x;
        output += 3 * x;
        for (; x < width; ++x, section += 3, output += 3) {
            swapPixel(section, output);
        }
        section += padding;
    }
}

// From the mapped file to packed rows: header, record, pixel check, target, conversion,
// copy. Shows the one message of a failure itself.
RgbImage* decode(Resources& res, uint8_t*& output) {
    ByteReader file(res.view, res.size);
    Layout layout;
    const char* failure = readHeader(file, layout) ? buildRecord(file, res.view, res, layout) : kUnknownFormat;
    if (!failure) {
        failure = checkPixels(file, layout, *res.record);
    }
    if (!failure) {
        failure = createTarget(res, layout);
    }
    if (failure) {
        showError(failure);
        return nullptr;
    }
    UINT lines = static_cast<UINT>(absoluteHeight(layout));
    if (SetDIBits(res.memoryDc, res.section, 0, lines, res.view + layout.pixelOffset, res.record, DIB_RGB_COLORS) ==
        0) {
        showError(kConversionError);
        return nullptr;
    }
    GdiFlush();
    size_t bytes = static_cast<size_t>(absoluteHeight(layout)) * static_cast<size_t>(layout.width) * 3;
    output = new (std::nothrow) uint8_t[bytes];
    if (!output) {
        showError(kOutOfMemory);
        return nullptr;
    }
    platform::adviseLargeWrite(output, bytes);
    repack(res.sectionBits, layout.width, absoluteHeight(layout), output);
    RgbImage* image = new (std::nothrow) RgbImage;
    if (!image) {
        showError(kOutOfMemory);
        return nullptr;
    }
    image->width = layout.width;
    image->height = static_cast<int32_t>(absoluteHeight(layout));
    image->pixels = output;
    return image;
}

}  // namespace

WORD paletteSize(const void* header) {
    const uint8_t* bytes = static_cast<const uint8_t*>(header);
    uint32_t size = u32(bytes);
    uint16_t bitCount = 0;
    if (size == kCoreHeaderSize) {
        bitCount = u16(bytes + 10);
    } else if (size == kInfoHeaderSize) {
        uint16_t used = static_cast<uint16_t>(u32(bytes + 32) & 0xFFFF);
        if (used != 0) {
            return used;
        }
        bitCount = u16(bytes + 14);
    }
    switch (bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

RgbImage* loadBmp(const char* fileName) {
    Resources res;
    uint8_t* output = nullptr;
    RgbImage* image = nullptr;
    bool opened = res.open(fileName);
    if (opened) {
        image = decode(res, output);
    }
    res.release();
    if (!image) {
        delete[] output;
        if (!opened) {
            // Built to its full length: a long path must not lose its end or the final full stop.
            std::string text = std::string("Failed to open DIB file ") + (fileName ? fileName : "") + ".\n";
            showError(text.c_str());
        }
    }
    return image;
}
