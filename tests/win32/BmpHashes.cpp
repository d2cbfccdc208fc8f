// Decodes BMP files with the program's loader and prints one line per file:
//   <file> <width>x<height> <hash of the RGB rows>      decoded
//   <file> refused: <message> [| <message> ...]          not decoded, with the loader's messages
// With --pixels first, each decoded picture is followed by its rows, bottom row first, as
// "  rrggbb rrggbb ..." lines: what to look at when the two lists differ.
// Built for Linux (the SDL stand-in's DIB conversion) and for Windows (the system's): the two
// lists must be identical. File names are relative to the working directory.
#include "MessageBoxCatcher.h"
#include "image/BmpLoader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// FNV-1a, 64 bits: small and the same everywhere.
uint64_t hashBytes(const uint8_t* bytes, size_t count, uint64_t hash = 0xcbf29ce484222325ULL) {
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    }
    return hash;
}

// A message on one line: the loader's texts may end with a line break.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

void printRows(const RgbImage& image) {
    const uint8_t* pixel = image.pixels;
    for (int32_t y = 0; y < image.height; ++y) {
        std::printf(" ");
        for (int32_t x = 0; x < image.width; ++x, pixel += 3) {
            std::printf(" %02x%02x%02x", pixel[0], pixel[1], pixel[2]);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> messages;
    catchMessageBoxes(messages);
    bool rows = argc > 1 && std::string(argv[1]) == "--pixels";
    for (int i = rows ? 2 : 1; i < argc; ++i) {
        messages.clear();
        RgbImage* image = loadBmp(argv[i]);
        if (image) {
            size_t bytes = static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3;
            std::printf("%s %dx%d %016llx\n", argv[i], image->width, image->height,
                        static_cast<unsigned long long>(hashBytes(image->pixels, bytes)));
            if (rows) {
                printRows(*image);
            }
            freeImage(image);
        } else {
            std::string texts;
            for (const std::string& message : messages) {
                texts += (texts.empty() ? "" : " | ") + oneLine(message);
            }
            std::printf("%s refused: %s\n", argv[i], texts.c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
