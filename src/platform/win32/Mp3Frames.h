// Finding the audio frames of an MP3 file before it goes to the Windows MP3 codec.
//
// The codec wants MPEG audio frames from its very first chunk: a leading ID3v2 tag or the
// Xing/Info frame that encoders put ahead of the music make it fail. These helpers read the
// frame headers themselves (no Windows calls), so they build and are tested anywhere.
#pragma once

#include <cstddef>
#include <cstdint>

struct Mp3FrameHeader {
    int mpegVersion = 0;  // 10 for MPEG-1, 20 for MPEG-2, 25 for MPEG-2.5
    int sampleRate = 0;
    int channels = 0;
    int bitrateKbps = 0;
    int samplesPerFrame = 0;
    bool crcProtected = false;
    size_t frameBytes = 0;  // the whole frame, header and padding slot included
};

// Reads a Layer III frame header at `at`; false for anything else (including free format).
bool parseMp3FrameHeader(const uint8_t* at, size_t available, Mp3FrameHeader& header);

// True when the frame at `at` (all header.frameBytes of it readable) is a Xing, Info or VBRI
// frame: encoder information, no music.
bool isMp3InfoFrame(const uint8_t* at, const Mp3FrameHeader& header);

// Where the music is: the first audio frame up to the end of the last one, with leading
// ID3v2 tags, an information frame and a trailing ID3v1 tag left out.
struct Mp3Audio {
    size_t offset = 0;
    size_t size = 0;
    Mp3FrameHeader first;
};

// False when no run of consecutive Layer III frames is found.
bool locateMp3Audio(const uint8_t* data, size_t size, Mp3Audio& audio);
