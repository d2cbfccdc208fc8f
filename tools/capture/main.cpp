// vesko-capture: plays the real show frame by frame, at a fixed step of show time per frame,
// and writes what it draws to an MP4 video (through ffmpeg) or to PNG files.
#include "show/ShowFacts.h"
#include "capture/Capture.h"
#include "capture/CaptureOptions.h"
#include "capture/VideoEncoder.h"
#include "common/ChildProcess.h"
#include "platform/hooks.h"
#include "platform/win32.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kMusicFile = show::kSoundtrackFile;

void complain(const std::string& message) { std::fprintf(stderr, "vesko-capture: %s\n", message.c_str()); }

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Frames are read back before they are shown, so no screen is needed: without one (or with
// one that cannot be opened) the window lives in SDL's offscreen driver.
void chooseVideoDriver() {
    if (isSet("SDL_VIDEODRIVER")) {
        return;
    }
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            std::string driver = SDL_GetCurrentVideoDriver();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (driver == "x11" || driver == "wayland") {
                return;
            }
        }
        complain("no usable display; drawing offscreen");
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

bool makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0;
}

bool folderWritable(const std::string& file) {
    size_t slash = file.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
    return access(folder.c_str(), W_OK) == 0;
}

// The sound for the video, or empty (with a word why) when the video must go without.
std::string musicFor(const std::string& ffmpeg) {
    if (access(kMusicFile, R_OK) != 0) {
        complain(std::string(kMusicFile) + " cannot be read (" + std::strerror(errno) + "); the video will be silent");
        return "";
    }
    ChildProcess probe(ChildProcess::Stream::Null, ChildProcess::Stream::Null, ChildProcess::Stream::Null);
    if (!probe.run({ffmpeg, "-nostdin", "-v", "error", "-i", kMusicFile, "-t", "1", "-f", "null", "-"})) {
        complain(std::string(kMusicFile) + " is not a sound file ffmpeg can decode; the video will be silent");
        return "";
    }
    return kMusicFile;
}

}  // namespace

int main(int argc, char** argv) {
    CaptureOptions options;
    std::string message;
    switch (parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, message)) {
        case ParseResult::help:
            std::fputs(kCaptureUsage, stdout);
            return 0;
        case ParseResult::error:
            complain(message);
            std::fputs(kCaptureUsage, stderr);
            return 2;
        case ParseResult::run:
            break;
    }

    std::unique_ptr<VideoEncoder> encoder;
    if (!options.videoFile.empty()) {
        std::string ffmpeg = ChildProcess::findOnPath("ffmpeg");
        if (ffmpeg.empty()) {
            complain("ffmpeg is needed for --out but is not on PATH (Debian: apt-get install ffmpeg); "
                     "--frames DIR writes PNG files without it");
            return 1;
        }
        if (!folderWritable(options.videoFile)) {
            complain("cannot write " + options.videoFile + ": " + std::strerror(errno));
            return 1;
        }
        encoder = std::make_unique<VideoEncoder>(ffmpeg, options.videoFile, musicFor(ffmpeg), options.fps);
    }
    if (!options.framesDir.empty() && !makeFolders(options.framesDir)) {
        complain("cannot write into " + options.framesDir + ": " + std::strerror(errno));
        return 1;
    }

    // Ctrl+C ends the run through our own handler, so that nothing half-written is kept;
    // SDL would otherwise turn it into an event that the program does not look at.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction stop {};
    stop.sa_handler = [](int) { Capture::interrupt(); };
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    chooseVideoDriver();
    // The program opens its music as usual, but it sounds nowhere: the video takes the file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A vanished ffmpeg must show as a failed write, not end this process.
    std::signal(SIGPIPE, SIG_IGN);

    Capture capture(options, std::move(encoder));
    capture.install();
    char commandLine[] = "";
    WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    bool ok = capture.finish();
    hooks::reset();
    SDL_Quit();
    return ok ? 0 : 1;
}
