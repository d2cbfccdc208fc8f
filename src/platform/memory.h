// Hints to the operating system about how the program is going to use a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

// Blocks from this size on are fresh from the system at every allocation, and cold.
constexpr size_t kLargeBlockBytes = size_t{32} << 20;
// The size of a huge page on x86-64 Linux, and the alignment it wants.
constexpr size_t kHugePageBytes = size_t{2} << 20;

// `block` was just allocated and is about to be written once from end to end (a decoded
// picture). On Linux the 2 MB stretches inside a large block are backed by huge pages where the
// system allows: a picture of 48 MB faulted in 4 KB at a time costs as much as writing it. A
// hint only; smaller blocks, which the heap hands on already mapped, are left as they are.
inline void adviseLargeWrite(void* block, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = kHugePageBytes;
    if (bytes < kLargeBlockBytes) {
        return;
    }
    uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace platform
