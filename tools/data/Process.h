// Runs the outside programs the generator leans on (ImageMagick, lame) without a shell,
// so texts and paths pass through exactly as given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ProcessResult {
    bool ok = false;             // started, and exited with status 0
    std::string failure;         // why not, for the user
    std::vector<uint8_t> output; // what it wrote to standard output, when asked for
};

// Feeds `input` to the program's standard input (nothing: an empty input) and, when
// `captureOutput` is set, collects its standard output. Its standard error stays ours.
ProcessResult runProgram(const std::vector<std::string>& argv, const std::vector<uint8_t>& input,
                         bool captureOutput);
