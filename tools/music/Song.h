// The soundtrack, arranged bar by bar on the show's own times.
#pragma once

#include <vector>

// Long enough to outlast the show (62.203 s), with a short tail after its end.
constexpr double kSongSeconds = 63.0;

// The whole song, interleaved stereo at kSampleRate, its peak at -3 dBFS.
std::vector<float> renderSong();
