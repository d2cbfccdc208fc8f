#include "capture/VideoEncoder.h"

#include <cstdio>
#include <vector>

VideoEncoder::VideoEncoder(std::string ffmpeg, std::string outFile, std::string audioFile, int fps)
    : ffmpeg_(std::move(ffmpeg)),
      outFile_(std::move(outFile)),
      // Written beside the target and renamed at the end, so a failed run leaves an
      // earlier video as it was.
      partialFile_(outFile_ + ".partial"),
      audioFile_(std::move(audioFile)),
      fps_(fps) {}

bool VideoEncoder::start(int width, int height, double seconds) {
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    char length[32];
    std::snprintf(length, sizeof length, "%.6f", seconds);
    std::vector<std::string> command = {ffmpeg_, "-hide_banner", "-loglevel", "error", "-y",
                                        "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size,
                                        "-framerate", std::to_string(fps_), "-i", "pipe:0"};
    if (!audioFile_.empty()) {
        // Cut while decoding, to the sample rather than at a packet boundary, and padded with
        // silence to the same length should the music be shorter than the show.
        command.insert(command.end(), {"-t", length, "-i", audioFile_, "-map", "0:v", "-map", "1:a", "-af",
                                       std::string("apad=whole_dur=") + length, "-c:a", "aac", "-b:a", "192k"});
    }
    command.insert(command.end(), {"-c:v", "libx264", "-preset", "medium", "-crf", "18", "-pix_fmt", "yuv420p",
                                   "-movflags", "+faststart", "-f", "mp4", partialFile_});
    return process_.start(command);
}

bool VideoEncoder::write(const uint8_t* rgb, size_t size) { return process_.write(rgb, size); }

bool VideoEncoder::finish(bool keep) {
    if (!process_.finish() || !keep) {
        std::remove(partialFile_.c_str());
        return false;
    }
    return std::rename(partialFile_.c_str(), outFile_.c_str()) == 0;
}
