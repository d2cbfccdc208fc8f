// The stand-in's file mapping, DIB sections and SetDIBits, called directly.
#include "common/BmpWriter.h"
#include "support/TempFiles.h"

#include "platform/hooks.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// A 24-bit section selected into a memory device context, as the loader makes one.
class Section {
public:
    // Creates the 24-bit section in a fresh memory device context and keeps it selected there
    // until destruction.
    Section(LONG width, LONG height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
        previous = SelectObject(dc, bitmap);
        // Rows are padded to a multiple of 4 bytes: width 1 gives 4, width 2 gives 8, width 4
        // gives 12.
        stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
        // A negative height means a top-down picture; the row count is its magnitude either way.
        rows = static_cast<size_t>(height < 0 ? -height : height);
    }
    ~Section() {
        // The original bitmap goes back in first, because DeleteObject refuses a bitmap still
        // selected into a device context.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Copies the whole pixel buffer, padding included, so tests can compare it byte for byte.
    Bytes bits() const {
        const uint8_t* begin = static_cast<const uint8_t*>(memory);
        return Bytes(begin, begin + stride * rows);
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    void* memory = nullptr;
    size_t stride = 0;
    size_t rows = 0;
};

// A file mapped read-only, with a view of its first `viewBytes` bytes (0: all of it).
class MappedFile {
public:
    MappedFile(const Bytes& contents, size_t viewBytes) {
        file = CreateFileA(writeTempFile("mapped.bin", contents).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        // viewBytes 0 maps the whole file; a smaller number gives a view that ends early, which
        // the tests use to cut data short.
        view = static_cast<const uint8_t*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, viewBytes));
    }
    ~MappedFile() {
        UnmapViewOfFile(view);
        CloseHandle(mapping);
        CloseHandle(file);
    }

    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE mapping = nullptr;
    const uint8_t* view = nullptr;
};

// A BITMAPINFO with a palette of red, green, blue and white, in memory of its own.
Bytes describe(LONG width, LONG height, WORD bitCount, DWORD compression, DWORD sizeImage = 0) {
    BmpWriter info = BmpWriter::infoHeader(width, height, bitCount, compression, 4, sizeImage);
    // Palette entries are blue, green, red, unused, so index 0 is red and index 3 white; header
    // and palette take 40 + 16 bytes.
    info.bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});
    return info.data();
}

const BITMAPINFO* asInfo(const Bytes& bytes) { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
const BITMAPINFO* asInfo(const uint8_t* bytes) { return reinterpret_cast<const BITMAPINFO*>(bytes); }

class DibConversion : public ::testing::Test {
protected:
    void TearDown() override { hooks::reset(); }
};

TEST_F(DibConversion, ReadsPixelsNoFurtherThanTheEndOfTheirView) {
    // Two rows of one 24-bit pixel; the file holds both, the view only the first.
    Bytes pixels = {1, 2, 3, 0, 4, 5, 6, 0};
    Bytes info = describe(1, 2, 24, BI_RGB);
    {
        MappedFile whole(pixels, 0);
        Section section(1, 2);
        // With both 4-byte rows inside the view, both scan lines convert and the section receives
        // the bytes unchanged.
        EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 2, whole.view, asInfo(info), DIB_RGB_COLORS), 2);
        EXPECT_EQ(section.bits(), pixels);
    }
    {
        MappedFile half(pixels, 4);
        Section section(1, 2);
        // Through a 4-byte view the second row lies outside it, and the whole call returns 0
        // rather than converting the first line alone.
        EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 2, half.view, asInfo(info), DIB_RGB_COLORS), 0);
    }
}

TEST_F(DibConversion, RunLengthCodesEndWithTheirViewWhateverTheHeaderClaims) {
    // Two red pixels and an end of line; then, beyond the view though in the file, two green
    // pixels and the end code.
    Bytes codes = {2, 0, 0, 0, 2, 1, 0, 1};
    // biSizeImage covers all 8 bytes of codes, but the view ends just after the first row's
    // end-of-line code.
    Bytes info = describe(2, 2, 8, BI_RLE8, static_cast<DWORD>(codes.size()));
    MappedFile cut(codes, 4);
    Section section(2, 2);
    EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 2, cut.view, asInfo(info), DIB_RGB_COLORS), 2);
    // Row 0 gets two red pixels and 2 padding bytes; row 1 stays black, yet the call still reports
    // two lines.
    EXPECT_EQ(section.bits(), (Bytes{0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DibConversion, ReadsTheColourTableNoFurtherThanTheEndOfItsView) {
    Bytes info = describe(1, 1, 8, BI_RGB);
    Bytes pixel = {3, 0, 0, 0};
    {
        MappedFile whole(info, 0);
        Section section(1, 1);
        EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 1, pixel.data(), asInfo(whole.view), DIB_RGB_COLORS), 1);
        // Pixel index 3 picks the fourth palette entry, white.
        EXPECT_EQ(section.bits(), (Bytes{255, 255, 255, 0}));
    }
    {
        MappedFile cut(info, 40 + 8);  // two of the four colours
        Section section(1, 1);
        // The header itself is read from a view ending partway through the palette, so the call is
        // refused.
        EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 1, pixel.data(), asInfo(cut.view), DIB_RGB_COLORS), 0);
    }
}

TEST_F(DibConversion, RunLengthCodesOutsideAnyViewNeedTheirSizeInTheHeader) {
    Bytes codes = {4, 2, 0, 1};
    Section section(4, 1);
    // Codes in plain memory with biSizeImage 0 have no known length and are refused; giving their
    // 4 bytes in the header lets the run of four blue pixels decode.
    EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 1, codes.data(), asInfo(describe(4, 1, 8, BI_RLE8)),
                        DIB_RGB_COLORS),
              0);
    EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 0, 1, codes.data(), asInfo(describe(4, 1, 8, BI_RLE8, 4)),
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(section.bits(), (Bytes{255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}));
}

TEST_F(DibConversion, ConvertsOnlyTheScanLinesAskedFor) {
    // Scan line 1 of a three-line picture; the source holds that line only.
    Bytes line = {7, 8, 9, 0};
    Section section(1, 3);
    // startScan 1 writes the line into the second row of the buffer, leaving rows 0 and 2 black.
    EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 1, 1, line.data(), asInfo(describe(1, 3, 24, BI_RGB)),
                        DIB_RGB_COLORS),
              1);
    EXPECT_EQ(section.bits(), (Bytes{0, 0, 0, 0, 7, 8, 9, 0, 0, 0, 0, 0}));
    // startScan 3 is past the last of the three lines, so nothing is converted.
    EXPECT_EQ(SetDIBits(section.dc, section.bitmap, 3, 1, line.data(), asInfo(describe(1, 3, 24, BI_RGB)),
                        DIB_RGB_COLORS),
              0);
}

TEST_F(DibConversion, BitmapsLiveInOneMemoryDeviceContextAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    Bytes info = describe(2, 2, 24, BI_RGB);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(first, asInfo(info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(static_cast<const uint8_t*>(bits)[0], 0);  // a new section is black

    HGDIOBJ original = SelectObject(first, bitmap);
    EXPECT_NE(original, nullptr);  // the bitmap every new memory device context starts with
    // A bitmap already selected into one memory device context cannot be selected into another.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    // Selecting the original back returns the section, which can then be deleted once; a second
    // delete, like a second DeleteDC, fails.
    EXPECT_EQ(SelectObject(first, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_FALSE(DeleteDC(second));
}

TEST_F(DibConversion, SectionsAre24BitsAndOfASizeThatCanBeHad) {
    HDC dc = CreateCompatibleDC(nullptr);
    // bits starts non-null so the test can see each failed call clear it.
    void* bits = &bits;
    // Only 24-bit sections are made; 8-bit, zero width, 20000 by 20000 (1.2e9 bytes) and a
    // top-down 0x7FFFFFFF square (about 1.4e19 bytes) are all refused.
    EXPECT_EQ(CreateDIBSection(dc, asInfo(describe(2, 2, 8, BI_RGB)), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(CreateDIBSection(dc, asInfo(describe(0, 2, 24, BI_RGB)), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(dc, asInfo(describe(20000, 20000, 24, BI_RGB)), DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
    EXPECT_EQ(CreateDIBSection(dc, asInfo(describe(0x7FFFFFFF, -0x7FFFFFFF, 24, BI_RGB)), DIB_RGB_COLORS, &bits,
                               nullptr, 0),
              nullptr);
    DeleteDC(dc);
}

TEST_F(DibConversion, FileMappingsAreReadOnlyAndNeverEmpty) {
    std::string empty = writeTempFile("empty.bin", {});
    HANDLE file = CreateFileA(empty.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD high = 1;
    // The high half of the size is set to 0 even though it held 1 beforehand.
    EXPECT_EQ(GetFileSize(file, &high), 0u);
    EXPECT_EQ(high, 0u);
    // An empty file cannot be mapped.
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_TRUE(CloseHandle(file));
    // A handle closes once; closing it again fails.
    EXPECT_FALSE(CloseHandle(file));

    Bytes contents = {1, 2, 3, 4, 5};
    MappedFile mapped(contents, 0);
    ASSERT_NE(mapped.view, nullptr);
    EXPECT_EQ(MapViewOfFile(mapped.mapping, FILE_MAP_READ, 0, 1, 0), nullptr);  // not on a 64 KB boundary
    EXPECT_EQ(MapViewOfFile(mapped.mapping, FILE_MAP_READ, 0, 0, 6), nullptr);  // longer than the mapping
    // The view outlives the handles it was made from, as on Windows.
    EXPECT_TRUE(CloseHandle(mapped.mapping));
    EXPECT_TRUE(CloseHandle(mapped.file));
    // Clearing the fields stops the destructor from closing these handles a second time.
    mapped.mapping = nullptr;
    mapped.file = INVALID_HANDLE_VALUE;
    EXPECT_EQ(Bytes(mapped.view, mapped.view + 5), contents);
}

}  // namespace
