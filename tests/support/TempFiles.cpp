/*
 * Gives each test process one temporary folder, made on first use and removed at exit. Whole files
 * are written into it, and a runtime_error is thrown when either step fails.
 */
#include "support/TempFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string tempFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/vesko-bmp-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the path it made.
        if (!mkdtemp(pattern)) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        std::string made(pattern);
        // The atexit callback cannot capture anything, so the path is kept in a static it can
        // name.
        static const std::string removed = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

std::string writeTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = tempFolder() + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // An empty vector skips fwrite, and the file is still created with no bytes.
    bool written = out && (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size());
    // A failed fclose counts as a failed write as well.
    if (!out || std::fclose(out) != 0 || !written) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}
