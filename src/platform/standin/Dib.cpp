// Memory device contexts, DIB sections and SetDIBits (GDI): the conversion of pictures to
// 24 bits that the BMP loader hands its pixels to.
#include "platform/standin/DibDecoder.h"
#include "platform/standin/StandIn.h"
#include "platform/memory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <iterator>

namespace {

using namespace standin;

// DIB sections larger than this are refused, as Windows refuses sections it cannot back.
constexpr uint64_t kMaxSectionBytes = uint64_t{1} << 30;
using platform::kHugePageBytes;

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

// Sections up to this size come from the heap, which hands a freed block to the next
// section while it is still in the cache: pictures loaded one after another convert into
// the same memory. Larger ones are never cached; they take fresh huge pages, because a
// picture is written once from end to end, and faulting it in 4 KB at a time costs as much
// as converting it.
bool fromHeap(size_t bytes) {
#ifdef __linux__
    return bytes < platform::kLargeBlockBytes;
#else
    (void)bytes;
    return true;  // elsewhere (the browser's one block of memory) the heap is all there is
#endif
}

size_t mappedLength(size_t bytes) { return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes; }

// Memory for a section, zeroed: a new section is black, as on Windows.
BYTE* newPages(size_t bytes) {
    if (fromHeap(bytes)) {
        return static_cast<BYTE*>(std::calloc(bytes, 1));
    }
    // Fresh pages come zeroed; map one huge page more than needed and keep an aligned run.
    size_t length = mappedLength(bytes);
    size_t reserve = length + kHugePageBytes;
    void* pages = mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        return nullptr;
    }
    auto* start = static_cast<BYTE*>(pages);
    size_t head = (kHugePageBytes - reinterpret_cast<uintptr_t>(start) % kHugePageBytes) % kHugePageBytes;
    if (head > 0) {
        munmap(start, head);
    }
    munmap(start + head + length, reserve - head - length);
    start += head;
    platform::adviseLargeWrite(start, length);
    return start;
}

void freePages(BYTE* bits, size_t bytes) {
    if (fromHeap(bytes)) {
        std::free(bits);
    } else if (bits) {
        munmap(bits, mappedLength(bytes));
    }
}

uint64_t sectionStride(LONG width) { return (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

namespace standin {

DibSection::~DibSection() { freePages(bits, size); }

}  // namespace standin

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
    section->size = static_cast<size_t>(bytes);
    section->bits = newPages(section->size);
    if (!section->bits) {
        return nullptr;
    }
    void* memory = section->bits;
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
    target.bits = section->bits;
    target.width = section->header.biWidth;
    target.height = section->header.biHeight;
    target.stride = static_cast<size_t>(sectionStride(target.width));
    return decoder.convert(static_cast<const BYTE*>(bits), readableFrom(bits), startScan, scanLines, target);
}

BOOL GdiFlush() { return TRUE; }  // conversions are done by the time SetDIBits returns
