// Checks a data folder before the show runs it: every picture through the show's own
// loader, power-of-two sizes, and the soundtrack decoded to its full length.
#pragma once

#include "show/ShowFacts.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The music must last at least as long as the show.
constexpr double kShowSeconds = static_cast<double>(show::kShowEnd);

// The files the show reads, relative to the data folder, in the order the scenes load them.
const std::vector<std::string>& showDataFiles();

struct FileReport {
    std::string path;
    std::string size;      // "512x512", or the MP3's length in bytes
    std::string encoding;  // "8-bit RLE", "MP3 44.1 kHz stereo, 63.00 s", ...
    std::string problem;   // empty when the file is fine

    bool ok() const { return problem.empty(); }
};

FileReport checkPicture(const std::string& path);
FileReport checkMusic(const std::string& path);

// One report per file of showDataFiles() inside `dir`.
std::vector<FileReport> checkDataFolder(const std::string& dir);
// "path  size  encoding  OK" or "... what is wrong".
std::string formatReport(const FileReport& report);

// The whole file decoded by SDL2_mixer to 16-bit stereo at 44.1 kHz.
struct DecodedAudio {
    std::string error;  // empty on success
    std::vector<int16_t> samples;  // interleaved left, right

    double seconds() const { return static_cast<double>(samples.size()) / 2.0 / 44100.0; }
};
DecodedAudio decodeAudio(const std::string& path);
