// Raw frames in, H.264 MP4 with the soundtrack out, through an ffmpeg process.
#pragma once

#include "capture/FrameLayout.h"
#include "common/ChildProcess.h"

#include <cstdint>
#include <string>

class VideoEncoder {
public:
    // `ffmpeg` is the program's path; `audioFile` empty for a silent video.
    VideoEncoder(std::string ffmpeg, std::string outFile, std::string audioFile, int fps);

    // Starts ffmpeg for frames of the layout's picture size, which it places in the layout's
    // frame; `seconds` is the video's planned length, to which the sound is cut or padded with
    // silence.
    bool start(const FrameLayout& layout, double seconds);
    // One picture as glReadPixels gives it in GL_BGRA: 4 bytes a pixel, bottom row first.
    bool write(const uint8_t* bgra, size_t size);
    // Ends the video. With `keep` and ffmpeg's success the file replaces `outFile`; otherwise
    // it is removed and an earlier `outFile` stays as it was.
    bool finish(bool keep);
    bool started() const { return process_.running(); }
    // After finish: the CPU seconds ffmpeg used, its threads included.
    double cpuSeconds() const { return process_.cpuSeconds(); }

private:
    std::string ffmpeg_;
    std::string outFile_;
    std::string partialFile_;
    std::string audioFile_;
    int fps_;
    ChildProcess process_{ChildProcess::Stream::Pipe};  // its other streams are ours
};

// The H.264 level to declare, or empty to let x264 work it out: 4.2, the level that players,
// TVs and video sites take for 1080p60, whenever the video fits it.
std::string h264Level(int width, int height, int fps);
