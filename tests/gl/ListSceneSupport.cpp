/*
 * Gives each scene test a private working directory. The constructor makes a unique folder under
 * /tmp with a data subfolder and moves into it, and the destructor moves back and deletes the
 * whole tree. The write and remove helpers take paths relative to that folder, so they must be
 * called while the object lives.
 */
#include "gl/ListSceneSupport.h"
#include "common/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

ScratchFolder::ScratchFolder() {
    // Saved first, so the destructor always has a directory to return to. If mkdtemp fails,
    // folder_ stays empty, the working directory is unchanged and nothing is removed.
    previous_ = std::filesystem::current_path().string();
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array rather than
    // a string literal.
    char pattern[] = "/tmp/vesko-scene-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        ADD_FAILURE() << "could not make a scratch folder";
        return;
    }
    folder_ = made;
    std::filesystem::create_directory(folder_ + "/data");
    std::filesystem::current_path(folder_);
}

ScratchFolder::~ScratchFolder() {
    std::filesystem::current_path(previous_);
    if (!folder_.empty()) {
        std::filesystem::remove_all(folder_);
    }
}

void ScratchFolder::writeBmp(const std::string& relativePath, unsigned char r, unsigned char g, unsigned char b) {
    // Packs the colour as 0xRRGGBB. For example, (255, 128, 0) gives 0xFF8000.
    const uint32_t rgb = static_cast<uint32_t>(r << 16 | g << 8 | b);
    const BmpWriter file = BmpWriter::rgb24(4, 4, [rgb](int, int) { return rgb; });
    writeFile(relativePath, std::string(file.data().begin(), file.data().end()));
}

void ScratchFolder::writeFile(const std::string& relativePath, const std::string& bytes) {
    // Opened in binary mode so the bytes are written exactly as given.
    std::ofstream out(folder_ + "/" + relativePath, std::ios::binary);
    out << bytes;
}

// Removing a file that does not exist returns false from std::filesystem::remove and is not
// treated as a failure.
void ScratchFolder::remove(const std::string& relativePath) { std::filesystem::remove(folder_ + "/" + relativePath); }
