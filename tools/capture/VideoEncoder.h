// Raw frames in, H.264 MP4 with the soundtrack out, through an ffmpeg process.
#pragma once

#include "capture/Process.h"

#include <cstdint>
#include <string>

class VideoEncoder {
public:
    // `ffmpeg` is the program's path; `audioFile` empty for a silent video.
    VideoEncoder(std::string ffmpeg, std::string outFile, std::string audioFile, int fps);

    // Starts ffmpeg for frames of this size; `seconds` is the video's planned length, to
    // which the sound is cut or padded with silence.
    bool start(int width, int height, double seconds);
    // One frame of packed RGB rows, top row first.
    bool write(const uint8_t* rgb, size_t size);
    // Ends the video. With `keep` and ffmpeg's success the file replaces `outFile`; otherwise
    // it is removed and an earlier `outFile` stays as it was.
    bool finish(bool keep);
    bool started() const { return process_.running(); }
    const std::string& partialFile() const { return partialFile_; }

private:
    std::string ffmpeg_;
    std::string outFile_;
    std::string partialFile_;
    std::string audioFile_;
    int fps_;
    PipedProcess process_;
};
