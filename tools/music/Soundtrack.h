// Renders the song and encodes it to MP3 with lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 16-bit stereo WAV bytes of interleaved samples in [-1, 1].
std::vector<uint8_t> wavBytes(const std::vector<float>& interleaved, int sampleRate);

// Renders the song and has `lame` write it to `path` as 44.1 kHz stereo MP3 (through a
// temporary file next to it). Throws std::runtime_error on failure.
void writeSoundtrack(const std::string& lame, const std::string& path);
