// bmp2ppm FILE OUT.ppm: decodes FILE exactly as the show does and writes it as a binary PPM.
//
// For checking one's own pictures: what this writes is what the show would put in its
// texture. On failure it prints the loader's message and exits with status 1.
#include "datacheck/CaughtLoad.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool writePpm(const RgbImage& image, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        return false;
    }
    bool written = std::fprintf(out, "P6\n%d %d\n255\n", image.width, image.height) > 0;
    // The loader keeps the file's bottom-up row order; a PPM starts with the top row.
    size_t rowBytes = static_cast<size_t>(image.width) * 3;
    for (int32_t row = image.height - 1; written && row >= 0; --row) {
        written = std::fwrite(image.pixels + static_cast<size_t>(row) * rowBytes, 1, rowBytes, out) == rowBytes;
    }
    return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmp2ppm FILE OUT.ppm\n");
        return 2;
    }
    std::vector<std::string> texts;
    RgbImage* image = loadBmpCaught(argv[1], texts);
    if (!image) {
        std::string message;
        for (const std::string& text : texts) {
            message += text;
        }
        if (message.empty() || message.back() != '\n') {
            message += '\n';
        }
        std::fputs(message.c_str(), stderr);
        return 1;
    }
    bool written = writePpm(*image, argv[2]);
    freeImage(image);
    if (!written) {
        std::fprintf(stderr, "Cannot write %s.\n", argv[2]);
        return 1;
    }
    return 0;
}
