#include "gl/ListSceneSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    previous_ = std::filesystem::current_path().string();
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
    const uint32_t pixelBytes = 4 * 4 * 3;  // rows of 12 bytes need no padding
    std::string bytes = "BM";
    putLittleEndian(bytes, 54 + pixelBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 54, 4);
    putLittleEndian(bytes, 40, 4);  // BITMAPINFOHEADER
    putLittleEndian(bytes, 4, 4);
    putLittleEndian(bytes, 4, 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    putLittleEndian(bytes, 0, 4);  // BI_RGB
    putLittleEndian(bytes, pixelBytes, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);
    for (int i = 0; i < 16; ++i) {
        bytes.push_back(static_cast<char>(b));  // stored blue, green, red
        bytes.push_back(static_cast<char>(g));
        bytes.push_back(static_cast<char>(r));
    }
    writeFile(relativePath, bytes);
}

void ScratchFolder::writeFile(const std::string& relativePath, const std::string& bytes) {
    std::ofstream out(folder_ + "/" + relativePath, std::ios::binary);
    out << bytes;
}

void ScratchFolder::remove(const std::string& relativePath) { std::filesystem::remove(folder_ + "/" + relativePath); }
