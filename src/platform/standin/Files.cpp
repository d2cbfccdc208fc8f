// Files and read-only file mappings (kernel) over POSIX descriptors and mmap.
//
// Only what reading a picture needs: open an existing file for reading, map all or part
// of it read-only, and close. Every view is registered with its size, so that the DIB
// conversion can tell where the mapping that holds its source ends.
#include "platform/standin/StandIn.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

using namespace standin;

constexpr DWORD kInvalidFileSize = 0xFFFFFFFF;
// Views start on this boundary on Windows; asking for another offset fails there, so here too.
constexpr uint64_t kAllocationGranularity = 65536;

HANDLE handleOf(Object* object) { return static_cast<HANDLE>(object); }

bool fileSize(int descriptor, uint64_t& size) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || info.st_size < 0) {
        return false;
    }
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

}  // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, void*, DWORD disposition, DWORD, HANDLE) {
    // Read-only access to an existing file is all the stand-in offers.
    if (failing("CreateFileA") || !fileName || access != static_cast<DWORD>(GENERIC_READ) ||
        !(shareMode & FILE_SHARE_READ) || disposition != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    int descriptor = -1;
    do {
        descriptor = open(fileName, O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return INVALID_HANDLE_VALUE;
    }
    // Windows opens a directory only when asked to with a flag the program never passes.
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    auto file = std::make_unique<File>();
    file->descriptor = descriptor;
    return handleOf(add(std::move(file)));
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
    File* file = find<File>(handle);
    uint64_t size = 0;
    if (failing("GetFileSize") || !file || !fileSize(file->descriptor, size)) {
        if (sizeHigh) {
            *sizeHigh = 0;
        }
        return kInvalidFileSize;
    }
    if (sizeHigh) {
        *sizeHigh = static_cast<DWORD>(size >> 32);
    }
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

HANDLE CreateFileMappingA(HANDLE fileHandle, void*, DWORD protect, DWORD maxSizeHigh, DWORD maxSizeLow,
                          LPCSTR name) {
    File* file = find<File>(fileHandle);
    uint64_t size = 0;
    if (failing("CreateFileMappingA") || !file || protect != PAGE_READONLY || name ||
        !fileSize(file->descriptor, size)) {
        return nullptr;
    }
    uint64_t wanted = static_cast<uint64_t>(maxSizeHigh) << 32 | maxSizeLow;
    if (wanted == 0) {
        wanted = size;
    }
    // As on Windows: an empty file cannot be mapped, and a read-only mapping cannot grow the file.
    if (wanted == 0 || wanted > size || static_cast<uint64_t>(static_cast<size_t>(wanted)) != wanted) {
        return nullptr;
    }
    int descriptor = fcntl(file->descriptor, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        return nullptr;
    }
    auto mapping = std::make_unique<FileMapping>();
    mapping->descriptor = descriptor;
    mapping->size = static_cast<size_t>(wanted);
    return handleOf(add(std::move(mapping)));
}

LPVOID MapViewOfFile(HANDLE mappingHandle, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
    FileMapping* mapping = find<FileMapping>(mappingHandle);
    if (failing("MapViewOfFile") || !mapping || access != FILE_MAP_READ) {
        return nullptr;
    }
    uint64_t offset = static_cast<uint64_t>(offsetHigh) << 32 | offsetLow;
    if (offset % kAllocationGranularity != 0 || offset >= mapping->size) {
        return nullptr;
    }
    size_t rest = mapping->size - static_cast<size_t>(offset);
    if (bytes == 0) {
        bytes = rest;
    }
    if (bytes > rest) {
        return nullptr;
    }
    void* view = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, mapping->descriptor, static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        return nullptr;
    }
    state().views[view] = View{bytes};
    return view;
}

BOOL UnmapViewOfFile(LPCVOID address) {
    auto& views = state().views;
    auto found = views.find(address);
    if (failing("UnmapViewOfFile") || found == views.end()) {
        return FALSE;
    }
    munmap(const_cast<void*>(found->first), found->second.size);
    views.erase(found);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    // Kernel objects only: files and mappings. A view stays valid after its mapping is closed.
    if (failing("CloseHandle") || (!find<File>(handle) && !find<FileMapping>(handle))) {
        return FALSE;
    }
    release(handle);
    return TRUE;
}
