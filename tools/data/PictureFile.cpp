/*
 * Turns a drawn canvas into a BMP file by piping it as PPM to ImageMagick's convert, with the
 * writer, palette size and compression taken from a per-encoding recipe. It then reads the file
 * back and checks its header against that same recipe before moving it into place. encodingName
 * builds a header from the recipe alone, so the name printed for an encoding comes from the same
 * BmpHeader code that names what was actually written.
 */
#include "PictureFile.h"

#include "common/BmpHeader.h"
#include "common/ChildProcess.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// One encoding's convert settings, followed by the header fields a correct file must then carry.
// compressionCode and headerSize follow the BMP format: 0 for uncompressed and 1 for 8-bit run
// length, and 40 bytes for the info header or 12 for the core one.
struct Recipe {
    const char* format;        // ImageMagick's writer
    const char* colours;       // palette size to reduce to, or null for direct colour
    const char* compression;
    uint16_t bitCount;
    uint32_t compressionCode;
    uint32_t headerSize;
};

Recipe recipeFor(Encoding encoding) {
    switch (encoding) {
        case Encoding::Rgb24: return {"BMP3", nullptr, "None", 24, 0, 40};
        case Encoding::Palette8: return {"BMP3", "256", "None", 8, 0, 40};
        case Encoding::Rle8: return {"BMP3", "256", "RLE", 8, 1, 40};
        case Encoding::Palette4: return {"BMP3", "16", "None", 4, 0, 40};
        case Encoding::Palette1: return {"BMP3", "2", "None", 1, 0, 40};
        case Encoding::Core8: return {"BMP2", "256", "None", 8, 0, 12};
        case Encoding::Core24: return {"BMP2", nullptr, "None", 24, 0, 12};
    }
    // Reached only when the value matches no enumerator, in which case it falls back to the Rgb24
    // recipe.
    return {"BMP3", nullptr, "None", 24, 0, 40};
}

std::vector<uint8_t> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string encodingName(Encoding encoding) {
    Recipe recipe = recipeFor(encoding);
    BmpHeader header;
    header.bitCount = recipe.bitCount;
    header.compression = recipe.compressionCode;
    header.headerSize = recipe.headerSize;
    return header.encoding();
}

void writePicture(const Tools& tools, const Canvas& canvas, const PictureOptions& options, const std::string& path) {
    Recipe recipe = recipeFor(options.encoding);
    std::string temporary = path + ".part";
    std::vector<std::string> args = {tools.convert, "ppm:-"};
    if (recipe.colours) {
        args.insert(args.end(), {"-dither", options.dither ? "FloydSteinberg" : "None", "-colors", recipe.colours,
                                 "-type", "Palette"});
    } else {
        args.insert(args.end(), {"-type", "TrueColor"});
    }
    // The output is named with a writer prefix, as in BMP2:out.bmp.part, so the format chosen does
    // not depend on the file's extension.
    args.insert(args.end(), {"-compress", recipe.compression, std::string(recipe.format) + ":" + temporary});
    ChildProcess convert(ChildProcess::Stream::Pipe);
    if (!convert.run(args, canvas.toPpm())) {
        std::remove(temporary.c_str());
        throw std::runtime_error("writing " + path + ": " + convert.failure());
    }
    std::vector<uint8_t> written = readWhole(temporary);
    BmpHeader header = readBmpHeader(written.data(), written.size());
    std::string problem = header.valid ? checkBmpPixels(header, written.data(), written.size()) : header.problem;
    // A file that parses cleanly can still be wrong, for example Palette4 asked for but 8 bits
    // written, or a width other than the canvas's; any such mismatch becomes the problem text.
    if (problem.empty() && (header.bitCount != recipe.bitCount || header.compression != recipe.compressionCode ||
                            header.headerSize != recipe.headerSize || header.width != canvas.width() ||
                            header.height != canvas.height())) {
        problem = "ImageMagick wrote " + header.encoding() + " " + std::to_string(header.width) + "x" +
                  std::to_string(header.height) + " where " + encodingName(options.encoding) + " was asked for";
    }
    if (!problem.empty()) {
        std::remove(temporary.c_str());
        throw std::runtime_error("writing " + path + ": " + problem);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot move " + temporary + " to " + path);
    }
}
