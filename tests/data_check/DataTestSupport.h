// What the data tests share: scratch folders, running the tools, reading files and pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under /tmp, removed with everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output
};

// Runs `argv` (no shell) and collects its standard output; its other streams are the test's.
CommandResult runCommand(const std::vector<std::string>& argv);

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A picture as rows of RGB bytes, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Decoded by the show's own loader; empty picture and `message` set on failure.
Picture loadWithShowLoader(const std::string& path, std::string& message);
// Decoded by ImageMagick.
Picture loadWithImageMagick(const std::string& path);
