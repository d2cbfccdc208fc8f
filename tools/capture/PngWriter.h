// PNG files of captured frames.
#pragma once

#include <cstdint>
#include <string>

// Writes packed RGB rows, top row first; false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgb);
