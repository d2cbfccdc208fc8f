// libFuzzer entry point: loadBmp on any bytes at all.
//
// Besides what the sanitizers catch, each input must leave the loader's promises intact: at
// most one message, none with a picture, every pixel of a picture readable, and nothing
// obtained from the platform left behind.
#include "image/BmpLoader.h"
#include "platform/hooks.h"
#include "platform/standin/StandIn.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int messagesShown = 0;

// The loader reads a named file: an in-memory file with a path spares the disk.
const std::string& inputPath() {
    static const std::string path = [] {
        int descriptor = memfd_create("fuzz.bmp", 0);
        if (descriptor < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        hooks::setMessageBoxHook([](HWND, const std::string&, const std::string&, UINT) {
            ++messagesShown;
            return IDOK;
        });
        return "/proc/self/fd/" + std::to_string(descriptor);
    }();
    return path;
}

void writeInput(const uint8_t* data, size_t size) {
    static const int descriptor = std::stoi(inputPath().substr(inputPath().rfind('/') + 1));
    if (ftruncate(descriptor, 0) != 0 || (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size))) {
        std::perror("writing the input");
        std::abort();
    }
}

void fail(const char* broken) {
    std::fprintf(stderr, "loadBmp broke a promise: %s\n", broken);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputPath();
    writeInput(data, size);
    messagesShown = 0;
    RgbImage* image = loadBmp(path.c_str());
    if (messagesShown > (image ? 0 : 1) || (!image && messagesShown == 0)) {
        fail("one message on failure, none on success");
    }
    const standin::StandInState& held = standin::state();
    if (!held.objects.empty() || !held.views.empty()) {
        fail("everything obtained is released");
    }
    if (image) {
        if (image->width <= 0 || image->height <= 0 || !image->pixels) {
            fail("a picture has a size and pixels");
        }
        // AddressSanitizer's shadow memory says whether the whole buffer is ours, at an eighth
        // of the cost of reading it: a small RLE file may claim tens of millions of pixels.
        size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3;
        if (__asan_region_is_poisoned(image->pixels, bytes) != nullptr) {
            fail("the pixels are width x height x 3 bytes");
        }
        freeImage(image);
    }
    return 0;
}
