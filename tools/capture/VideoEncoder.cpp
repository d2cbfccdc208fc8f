#include "capture/VideoEncoder.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Level 4.2: at most 8 704 macroblocks (16 by 16 pixels) a frame and 522 240 a second.
constexpr int64_t kLevel42FrameMacroblocks = 8704;
constexpr int64_t kLevel42MacroblocksPerSecond = 522240;

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// From the program's frames to what players expect: GL's bottom row first to top row first
// (vflip only turns ffmpeg's row pointers round, it copies nothing); BT.709 colours in video
// range, which players assume for HD and which the file says, so that every player shows the
// colours that were drawn; 4:2:0; then the bars.
std::string videoFilter(const FrameLayout& layout) {
    std::string filter = "vflip,scale=out_color_matrix=bt709:out_range=tv,format=yuv420p";
    if (layout.pictureWidth != layout.width || layout.pictureHeight != layout.height) {
        filter += ",pad=" + std::to_string(layout.width) + ":" + std::to_string(layout.height) + ":" +
                  std::to_string(layout.pictureX) + ":" + std::to_string(layout.pictureY) + ":black";
    }
    return filter;
}

}  // namespace

std::string h264Level(int width, int height, int fps) {
    const int64_t macroblocks = static_cast<int64_t>((width + 15) / 16) * ((height + 15) / 16);
    if (macroblocks <= kLevel42FrameMacroblocks && macroblocks * fps <= kLevel42MacroblocksPerSecond) {
        return "4.2";
    }
    return "";
}

VideoEncoder::VideoEncoder(std::string ffmpeg, std::string outFile, std::string audioFile, int fps)
    : ffmpeg_(std::move(ffmpeg)),
      outFile_(std::move(outFile)),
      // Written beside the target and renamed at the end, so a failed run leaves an
      // earlier video as it was.
      partialFile_(outFile_ + ".partial"),
      audioFile_(std::move(audioFile)),
      fps_(fps) {}

bool VideoEncoder::start(const FrameLayout& layout, double seconds) {
    char length[32];
    std::snprintf(length, sizeof length, "%.6f", seconds);
    std::vector<std::string> command = {ffmpeg_, "-hide_banner", "-loglevel", "error", "-y",
                                        "-f", "rawvideo", "-pix_fmt", "bgra", "-video_size",
                                        sizeText(layout.pictureWidth, layout.pictureHeight),
                                        "-framerate", std::to_string(fps_), "-i", "pipe:0"};
    if (!audioFile_.empty()) {
        // Cut while decoding, to the sample rather than at a packet boundary, and padded with
        // silence to the same length should the music be shorter than the show. AAC-LC stereo
        // at 48 kHz and 192 kbit/s: what video sites ask for and party rules take.
        command.insert(command.end(), {"-t", length, "-i", audioFile_, "-map", "0:v", "-map", "1:a", "-af",
                                       std::string("apad=whole_dur=") + length, "-c:a", "aac", "-b:a", "192k",
                                       "-ar", "48000", "-ac", "2"});
    }
    // x264's veryfast preset at CRF 16: as close to the drawn frames as the medium preset at
    // CRF 18, in under half the CPU time (docs/capture.md).
    command.insert(command.end(), {"-vf", videoFilter(layout), "-c:v", "libx264", "-preset", "veryfast", "-crf", "16",
                                   "-profile:v", "high"});
    std::string level = h264Level(layout.width, layout.height, fps_);
    if (!level.empty()) {
        // The level's bit-rate ceiling (62.5 Mbit/s for High) is kept, not only declared.
        command.insert(command.end(), {"-level:v", level, "-maxrate", "50M", "-bufsize", "50M"});
    }
    command.insert(command.end(), {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                                   "-color_range", "tv", "-movflags", "+faststart", "-f", "mp4", partialFile_});
    return process_.start(command);
}

bool VideoEncoder::write(const uint8_t* bgra, size_t size) { return process_.write(bgra, size); }

bool VideoEncoder::finish(bool keep) {
    if (!process_.finish() || !keep) {
        std::remove(partialFile_.c_str());
        return false;
    }
    return std::rename(partialFile_.c_str(), outFile_.c_str()) == 0;
}
