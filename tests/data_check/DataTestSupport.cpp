/*
 * Implements the shared test helpers: a mkdtemp scratch folder that is removed recursively when
 * the object goes, a child process with its standard output captured, whole-file byte reads and
 * writes, and two picture decoders. Both decoders return a Picture whose rows run top row first as
 * RGB bytes, one through the show's own loader and one through ImageMagick's PPM output.
 */
#include "DataTestSupport.h"

#include "common/ChildProcess.h"
#include "datacheck/CaughtLoad.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

ScratchDir::ScratchDir() {
    char pattern[] = "/tmp/vesko-data-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    // If mkdtemp fails the path stays empty, and the destructor then removes nothing.
    path_ = made ? made : "";
}

ScratchDir::~ScratchDir() {
    if (!path_.empty()) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
}

CommandResult runCommand(const std::vector<std::string>& argv) {
    ChildProcess child(ChildProcess::Stream::Inherit, ChildProcess::Stream::Pipe);
    child.run(argv);
    return {child.exitCode(), std::string(child.output().begin(), child.output().end())};
}

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Picture loadWithShowLoader(const std::string& path, std::string& message) {
    Picture picture;
    std::vector<std::string> texts;
    // Every message text from the loader is appended to `message`, even when the load succeeds.
    RgbImage* image = loadBmpCaught(path, texts);
    for (const std::string& text : texts) {
        message += text;
    }
    if (!image) {
        return picture;
    }
    picture.width = image->width;
    picture.height = image->height;
    // The loader keeps the file's bottom-up order; turn it the right way up.
    size_t row = static_cast<size_t>(image->width) * 3;
    for (int y = image->height - 1; y >= 0; --y) {
        const uint8_t* start = image->pixels + static_cast<size_t>(y) * row;
        picture.rgb.insert(picture.rgb.end(), start, start + row);
    }
    // Freed only after its rows have been copied into the picture.
    freeImage(image);
    return picture;
}

Picture loadWithImageMagick(const std::string& path) {
    Picture picture;
    CommandResult result = runCommand({VESKO_CONVERT, path, "-depth", "8", "ppm:-"});
    std::istringstream header(result.output);
    std::string magic;
    int maxValue = 0;
    // A binary PPM header reads "P6 width height maxval"; anything other than P6 with maxval 255,
    // or a failing command, gives an empty picture.
    header >> magic >> picture.width >> picture.height >> maxValue;
    if (result.exitCode != 0 || magic != "P6" || maxValue != 255) {
        return Picture{};
    }
    // Exactly one whitespace byte follows maxval before the pixel bytes start.
    size_t offset = static_cast<size_t>(header.tellg()) + 1;
    picture.rgb.assign(result.output.begin() + static_cast<std::ptrdiff_t>(offset), result.output.end());
    return picture;
}
