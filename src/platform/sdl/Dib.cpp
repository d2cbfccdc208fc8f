// Memory device contexts, DIB sections and SetDIBits (GDI): the conversion of pictures to
// 24 bits that the BMP loader hands its pixels to.
#include "DibDecoder.h"
#include "StandIn.h"

#include <iterator>
#include <new>

namespace {

using namespace standin;

// DIB sections larger than this are refused, as Windows refuses sections it cannot back.
constexpr uint64_t kMaxSectionBytes = uint64_t{1} << 30;

// What every new memory device context holds until a bitmap is selected into it: on Windows
// a stock one-pixel monochrome bitmap, shared and never deleted.
HGDIOBJ defaultBitmap() {
    static char stockBitmap;
    return &stockBitmap;
}

DeviceContext* memoryDc(HDC handle) {
    DeviceContext* dc = find<DeviceContext>(handle);
    return dc && !dc->window ? dc : nullptr;
}

void deselect(DeviceContext& dc) {
    if (DibSection* section = find<DibSection>(dc.selected)) {
        --section->selectedInto;
    }
    dc.selected = nullptr;
}

// How many bytes may be read from `at`: up to the end of the view that holds it, or, outside
// every view, as many as the caller's header says.
size_t readableFrom(const void* at) {
    const auto& views = state().views;
    auto next = views.upper_bound(at);
    if (next == views.begin()) {
        return DibDecoder::kUnbounded;
    }
    auto view = std::prev(next);
    auto base = reinterpret_cast<uintptr_t>(view->first);
    auto address = reinterpret_cast<uintptr_t>(at);
    return address - base < view->second.size ? view->second.size - (address - base) : DibDecoder::kUnbounded;
}

uint64_t sectionStride(LONG width) { return (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

HDC CreateCompatibleDC(HDC dcHandle) {
    if (failing("CreateCompatibleDC") || (dcHandle && !find<DeviceContext>(dcHandle))) {
        return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>();
    dc->selected = defaultBitmap();
    return reinterpret_cast<HDC>(add(std::move(dc)));
}

BOOL DeleteDC(HDC dcHandle) {
    DeviceContext* dc = memoryDc(dcHandle);
    if (failing("DeleteDC") || !dc) {
        return FALSE;
    }
    deselect(*dc);
    release(dc);
    return TRUE;
}

HBITMAP CreateDIBSection(HDC dcHandle, const BITMAPINFO* info, UINT usage, void** bits, HANDLE sectionMapping,
                         DWORD) {
    if (bits) {
        *bits = nullptr;
    }
    // 24-bit bottom-up or top-down sections in memory are all the program asks for.
    if (failing("CreateDIBSection") || (dcHandle && !find<DeviceContext>(dcHandle)) || !info ||
        usage != DIB_RGB_COLORS || sectionMapping) {
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biBitCount != 24 || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight == 0) {
        return nullptr;
    }
    uint64_t rows = header.biHeight < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(header.biHeight))
                                        : static_cast<uint64_t>(header.biHeight);
    uint64_t bytes = sectionStride(header.biWidth) * rows;  // both below 2^34: no overflow
    if (bytes > kMaxSectionBytes) {
        return nullptr;
    }
    auto section = std::make_unique<DibSection>();
    section->header = header;
    section->header.biSize = sizeof(BITMAPINFOHEADER);
    section->header.biSizeImage = static_cast<DWORD>(bytes);
    try {
        section->bits.resize(static_cast<size_t>(bytes));  // a new section is black, as on Windows
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    void* memory = section->bits.data();
    HBITMAP handle = reinterpret_cast<HBITMAP>(add(std::move(section)));
    if (bits) {
        *bits = memory;
    }
    return handle;
}

HGDIOBJ SelectObject(HDC dcHandle, HGDIOBJ object) {
    // Bitmaps go into memory device contexts only, and into one at a time.
    DeviceContext* dc = memoryDc(dcHandle);
    DibSection* section = find<DibSection>(object);
    if (failing("SelectObject") || !dc || (!section && object != defaultBitmap())) {
        return nullptr;
    }
    HGDIOBJ previous = dc->selected;
    if (object == previous) {
        return previous;
    }
    if (section && section->selectedInto > 0) {
        return nullptr;
    }
    deselect(*dc);
    if (section) {
        ++section->selectedInto;
    }
    dc->selected = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (failing("DeleteObject")) {
        return FALSE;
    }
    if (object == defaultBitmap()) {
        return TRUE;  // stock objects survive being deleted
    }
    DibSection* section = find<DibSection>(object);
    if (!section || section->selectedInto > 0) {
        return FALSE;
    }
    release(object);
    return TRUE;
}

int SetDIBits(HDC dcHandle, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
              UINT colorUse) {
    DibSection* section = find<DibSection>(bitmap);
    if (failing("SetDIBits") || !find<DeviceContext>(dcHandle) || !section || !bits || !info ||
        colorUse != DIB_RGB_COLORS) {
        return 0;
    }
    DibDecoder decoder(info, readableFrom(info));
    if (!decoder.valid()) {
        return 0;
    }
    DibTarget target;
    target.bits = section->bits.data();
    target.width = section->header.biWidth;
    target.height = section->header.biHeight;
    target.stride = static_cast<size_t>(sectionStride(target.width));
    return decoder.convert(static_cast<const BYTE*>(bits), readableFrom(bits), startScan, scanLines, target);
}

BOOL GdiFlush() { return TRUE; }  // conversions are done by the time SetDIBits returns
