/*
 * Turns the arguments after the program name into CaptureOptions and holds the help text.
 * parseOptions walks the arguments once, hands each value to a small parser for its kind, and
 * fills a local copy that reaches the caller only when every argument passed and --at has its
 * --frames. On error `options` is left as it was and `message` says why. A repeated option keeps
 * its last value, and --at times end up as sorted, distinct whole milliseconds.
 */
#include "capture/CaptureOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

// The numbers in this text repeat kMaxFps, the size bounds below and the defaults in
// CaptureOptions; nothing ties them together, so changing one means changing the other.
const char* const kCaptureUsage =
    "usage: vesko-capture [--fps N] [--size WxH] [--out FILE.mp4] [--frames DIR] [--at T1,T2,...]\n"
    "                     [--timing]\n"
    "Plays the show from the current folder (which holds data/) frame by frame, at exactly\n"
    "1/N s of show time per frame, and writes what it draws.\n"
    "  --fps N        frames a second, 1 to 1000 (default 60)\n"
    "  --size WxH     frame size in even pixels, 64x48 to 7680x4320 (default 800x600);\n"
    "                 the show is drawn at the largest 4:3 size that fits, centred,\n"
    "                 with black bars: 1920x1080 for video sites and party screens\n"
    "  --out FILE     H.264 MP4 with data/zik.mp3 as its sound (needs ffmpeg);\n"
    "                 the default when --frames is not given is vesko.mp4\n"
    "  --frames DIR   PNG files, one a frame: DIR/000000.png, DIR/000001.png, ...\n"
    "  --at T1,...    with --frames: only the first frame at or after each show time\n"
    "                 (seconds), named by that time: DIR/00.500.png for 0.5\n"
    "  --timing       at the end, say where the time went (drawing, reading back,\n"
    "                 converting, ffmpeg)\n";

namespace {

constexpr int kMaxFps = 1000;
// Small enough to see a picture in, large enough for an 8K screen; past that llvmpipe's frame
// alone would be hundreds of megabytes.
constexpr int kMinWidth = 64;
constexpr int kMinHeight = 48;
constexpr int kMaxWidth = 7680;
constexpr int kMaxHeight = 4320;
// Show times are whole milliseconds: beyond this no show lasts.
constexpr double kMaxSeconds = 3600.0;

bool parseFps(const std::string& text, int& fps) {
    // The length cap keeps atoi's result to at most 9999 before the range check: "0" passes the
    // digit test and fails the range, and "0060" reads as 60.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4) {
        return false;
    }
    fps = std::atoi(text.c_str());
    return fps >= 1 && fps <= kMaxFps;
}

bool parseDimension(const std::string& text, int low, int high, int& value) {
    // Five digits at most, so atoi gives at most 99999 before the caller's bounds apply; "1921"
    // passes the digit test and fails as odd.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) {
        return false;
    }
    value = std::atoi(text.c_str());
    // Even, for H.264's 2 by 2 colour samples; PNG files keep the same sizes as the video.
    return value >= low && value <= high && value % 2 == 0;
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Only the first 'x' splits: "1920x1080x2" leaves "1080x2" for the height, which the digit
    // test rejects, and a text with no 'x' fails at once.
    size_t x = text.find('x');
    return x != std::string::npos && parseDimension(text.substr(0, x), kMinWidth, kMaxWidth, width) &&
           parseDimension(text.substr(x + 1), kMinHeight, kMaxHeight, height);
}

bool parseSeconds(const std::string& text, unsigned& milliseconds) {
    // Digits and dots only, which shuts out signs, spaces, exponents and words such as inf before
    // strtod sees them: "-1" and "1e3" fail here.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    // The check on *end catches text that strtod stopped short of: "1.2.3" stops at the second
    // dot, and "." alone converts nothing and leaves end at the dot.
    if (errno != 0 || *end != '\0' || !(seconds >= 0.0) || seconds > kMaxSeconds) {
        return false;
    }
    // "At or after": a time between two milliseconds asks for the later one; the small
    // allowance keeps 0.37 at 370 although 0.37 * 1000 is a hair above 370 in binary.
    milliseconds = static_cast<unsigned>(std::ceil(seconds * 1000.0 - 1e-6));
    return true;
}

// Every comma-separated piece must parse, so an empty piece from ",," or a trailing comma fails
// the whole list, and `times` is written only on success. "1.7,0.5,0.5" becomes {500, 1700}; in
// "0.5004,0.501" both round to 501 and leave one entry.
bool parseTimes(const std::string& text, std::vector<unsigned>& times) {
    std::vector<unsigned> parsed;
    size_t from = 0;
    for (;;) {
        size_t comma = text.find(',', from);
        unsigned milliseconds = 0;
        if (!parseSeconds(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from),
                          milliseconds)) {
            return false;
        }
        parsed.push_back(milliseconds);
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    std::sort(parsed.begin(), parsed.end());
    parsed.erase(std::unique(parsed.begin(), parsed.end()), parsed.end());
    times = parsed;
    return true;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& arguments, CaptureOptions& options, std::string& message) {
    CaptureOptions parsed;
    bool atGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help counts only from where it stands: a bad argument before it has already returned
        // error, and nothing after it is read.
        if (name == "-h" || name == "--help") {
            return ParseResult::help;
        }
        if (name == "--timing") {
            parsed.timing = true;
            continue;
        }
        // --timing is the only name without a value; the others take the next argument whatever it
        // is, so "--out --fps" names a video "--fps".
        if (name != "--fps" && name != "--size" && name != "--out" && name != "--frames" && name != "--at") {
            message = "unknown argument '" + name + "'";
            return ParseResult::error;
        }
        if (i + 1 >= arguments.size()) {
            message = name + " needs a value";
            return ParseResult::error;
        }
        const std::string& value = arguments[++i];
        if (name == "--fps") {
            if (!parseFps(value, parsed.fps)) {
                message = "--fps takes a whole number from 1 to 1000, not '" + value + "'";
                return ParseResult::error;
            }
        } else if (name == "--size") {
            if (!parseSize(value, parsed.width, parsed.height)) {
                message = "--size takes WIDTHxHEIGHT in even pixels from 64x48 to 7680x4320 (like 1920x1080), not '" +
                          value + "'";
                return ParseResult::error;
            }
        } else if (name == "--out") {
            if (value.empty()) {
                message = "--out needs a file name";
                return ParseResult::error;
            }
            parsed.videoFile = value;
        } else if (name == "--frames") {
            if (value.empty()) {
                message = "--frames needs a folder name";
                return ParseResult::error;
            }
            parsed.framesDir = value;
        } else {
            if (!parseTimes(value, parsed.atMilliseconds)) {
                message = "--at takes show times in seconds separated by commas (like 0.5,1.7), not '" + value + "'";
                return ParseResult::error;
            }
            atGiven = true;
        }
    }
    // Checked after the loop, so --at may come before or after --frames.
    if (atGiven && parsed.framesDir.empty()) {
        message = "--at picks the frames that --frames writes: give --frames DIR too";
        return ParseResult::error;
    }
    // A video is the fallback only when no output was asked for: --frames alone writes no video.
    if (parsed.videoFile.empty() && parsed.framesDir.empty()) {
        parsed.videoFile = "vesko.mp4";
    }
    options = parsed;
    return ParseResult::run;
}
