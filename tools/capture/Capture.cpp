#include "capture/Capture.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "show/FrameClock.h"
#include "capture/PngWriter.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "timeline/Timeline.h"

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

int firstButton(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; }

std::string secondsText(unsigned milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%03u", milliseconds / 1000, milliseconds % 1000);
    return text;
}

double fileMegabytes(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) / 1e6 : 0.0;
}

}  // namespace

Capture::Capture(CaptureOptions options, std::unique_ptr<VideoEncoder> encoder)
    : options_(std::move(options)), layout_(fitShow(options_.width, options_.height)), encoder_(std::move(encoder)) {}

void Capture::install() {
    hooks::setMessageBoxHook([this](HWND, const std::string& text, const std::string& caption, UINT type) {
        return answerMessageBox(text, caption, type);
    });
    hooks::setClockHook([this] { return clock(); });
    // The program draws into its window's whole client area and sets its projection from that
    // size, so a window of the picture's size is the show drawn at that size.
    hooks::setWindowSizeHook([this](int& width, int& height) {
        width = layout_.pictureWidth;
        height = layout_.pictureHeight;
    });
    hooks::setFrameHook([this](int width, int height) { grabFrame(width, height); });
    hooks::setIdleHook([this] {
        // The main loop asks for messages just before each frame: the first time, the
        // start-up is over and the capture's time starts.
        if (!times_.started()) {
            times_.start();
        }
        times_.mark(StageTimes::drawing);
        if (interrupted && !failed_) {
            fail("interrupted");
        }
        if (havePending_) {
            keepPendingFrame();
        }
    });
}

void Capture::interrupt() { interrupted = 1; }

int Capture::answerMessageBox(const std::string& text, const std::string& caption, UINT type) {
    if (text == show::kStartQuestion && caption == show::kStartCaption) {
        return IDNO;  // windowed, 800x600
    }
    // What the program would have said, where a person reading the log will see it.
    progress_.breakLine();
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return firstButton(type);
}

void Capture::grabFrame(int width, int height) {
    times_.mark(StageTimes::drawing);
    if (havePending_) {
        keepPendingFrame();
    }
    if (drawn_ == 0) {
        planRun();
    }
    if (!failed_ && !quitPosted_ && width > 0 && height > 0) {
        if (width == layout_.pictureWidth && height == layout_.pictureHeight) {
            readFrame(width, height);
        } else {
            fail("the window is " + std::to_string(width) + "x" + std::to_string(height) + ", not the " +
                 std::to_string(layout_.pictureWidth) + "x" + std::to_string(layout_.pictureHeight) + " asked for");
        }
    }
    ++drawn_;
    clockMilliseconds_ = frameMilliseconds(drawn_, options_.fps);
}

void Capture::readFrame(int width, int height) {
    // llvmpipe draws lazily: the frame is drawn here, so that drawing and reading back are
    // timed apart.
    glFinish();
    times_.mark(StageTimes::drawing);
    pending_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // BGRA bytes are how llvmpipe keeps the frame: a plain copy, where RGB would be converted
    // pixel by pixel. Rows of 4-byte pixels need no pack alignment.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pending_.data());
    times_.mark(StageTimes::readingBack);
    havePending_ = true;
    pendingMilliseconds_ = clockMilliseconds_;
}

// At the first frame the Application and its schedule exist: work out how many frames the
// show has and check that every --at time falls inside it.
void Capture::planRun() {
    const Timeline& timeline = *theApplication->timeline;
    float end = timeline.scenes[Timeline::kSceneCount - 1]->end;
    showFrames_ = framesInShow(options_.fps, theApplication->startSeconds, end);
    total_ = showFrames_;
    if (!options_.atMilliseconds.empty() && !encoder_) {
        // Only as far as the last time asked for.
        total_ = 0;
        while (frameMilliseconds(total_, options_.fps) < options_.atMilliseconds.back() && total_ < showFrames_) {
            ++total_;
        }
        ++total_;
    }
    progress_.setTotal(total_);
    unsigned lastMilliseconds = showFrames_ == 0 ? 0 : frameMilliseconds(showFrames_ - 1, options_.fps);
    if (!options_.atMilliseconds.empty() && options_.atMilliseconds.back() > lastMilliseconds) {
        fail("no frame at or after " + secondsText(options_.atMilliseconds.back()) +
             " s: the last frame of the show is at " + secondsText(lastMilliseconds) + " s");
    }
}

void Capture::keepPendingFrame() {
    havePending_ = false;
    pngReady_ = false;
    if (failed_) {
        return;
    }
    if (encoder_) {
        if (!encoder_->started() &&
            !encoder_->start(layout_, static_cast<double>(total_) / static_cast<double>(options_.fps))) {
            fail("ffmpeg could not be started");
            return;
        }
        bool written = encoder_->write(pending_.data(), pending_.size());
        times_.mark(StageTimes::handingOver);
        if (!written) {
            fail("ffmpeg stopped taking frames (see its messages above)");
            return;
        }
    }
    if (!options_.framesDir.empty()) {
        writeFrameFiles();
        times_.mark(StageTimes::converting);
    }
    ++kept_;
    progress_.frameDone();
    if (!encoder_ && !options_.atMilliseconds.empty() && nextAt_ == options_.atMilliseconds.size()) {
        // Every frame asked for is written; the rest of the show is not needed.
        quitSoon();
    }
}

// The PNG image of the pending picture: RGB, top row first, in black bars where the frame
// is wider or taller than 4:3.
void Capture::composePng() {
    if (pngReady_) {
        return;
    }
    const FrameLayout& l = layout_;
    png_.assign(static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 3, 0);
    for (int y = 0; y < l.pictureHeight; ++y) {
        const uint8_t* from = &pending_[static_cast<size_t>(l.pictureHeight - 1 - y) * l.pictureWidth * 4];
        uint8_t* to = &png_[(static_cast<size_t>(l.pictureY + y) * l.width + l.pictureX) * 3];
        for (int x = 0; x < l.pictureWidth; ++x, from += 4, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    pngReady_ = true;
}

void Capture::writeFrameFiles() {
    const std::vector<unsigned>& times = options_.atMilliseconds;
    if (times.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "%06llu", static_cast<unsigned long long>(kept_));
        composePng();
        if (!writePng(pngPath(name), layout_.width, layout_.height, png_.data())) {
            fail("cannot write " + pngPath(name));
        }
        return;
    }
    while (nextAt_ < times.size() && times[nextAt_] <= pendingMilliseconds_) {
        char name[32];
        std::snprintf(name, sizeof name, "%02u.%03u", times[nextAt_] / 1000, times[nextAt_] % 1000);
        composePng();
        if (!writePng(pngPath(name), layout_.width, layout_.height, png_.data())) {
            fail("cannot write " + pngPath(name));
            return;
        }
        ++nextAt_;
    }
}

std::string Capture::pngPath(const std::string& name) const { return options_.framesDir + "/" + name + ".png"; }

void Capture::fail(const std::string& message) {
    progress_.breakLine();
    std::fprintf(stderr, "vesko-capture: %s\n", message.c_str());
    failed_ = true;
    quitSoon();
}

void Capture::quitSoon() {
    if (!quitPosted_) {
        quitPosted_ = true;
        PostQuitMessage(0);
    }
}

bool Capture::finish() {
    // Whatever is still pending was drawn after the show's end (or after we asked to stop).
    havePending_ = false;
    if (kept_ > 0) {
        progress_.finish();
    }
    bool ok = !failed_;
    if (ok && drawn_ == 0) {
        std::fprintf(stderr, "vesko-capture: the show did not start: no frame was drawn\n");
        ok = false;
    }
    if (ok && kept_ < total_) {
        std::fprintf(stderr, "vesko-capture: the show ended after %llu of its %llu frames\n",
                     static_cast<unsigned long long>(kept_), static_cast<unsigned long long>(total_));
        ok = false;
    }
    if (encoder_ && encoder_->started()) {
        // A show cut short (its window closed) still leaves the part that was drawn.
        bool encoded = encoder_->finish(!failed_);
        times_.mark(StageTimes::finishing);
        if (!encoded) {
            if (!failed_) {
                std::fprintf(stderr, "vesko-capture: ffmpeg failed; %s was not written\n", options_.videoFile.c_str());
            }
            return false;
        }
        if (ok) {
            std::fprintf(stderr, "vesko-capture: %s: %llu frames at %d a second (%.3f s), %dx%d, %.1f MB\n",
                         options_.videoFile.c_str(), static_cast<unsigned long long>(kept_), options_.fps,
                         static_cast<double>(kept_) / options_.fps, layout_.width, layout_.height,
                         fileMegabytes(options_.videoFile));
        }
    }
    if (options_.timing && times_.started()) {
        std::fprintf(stderr, "vesko-capture: %s\n", times_.summary().c_str());
        std::fprintf(stderr, "vesko-capture: CPU time: vesko-capture %.1f s (all its threads, llvmpipe's too)",
                     processCpuSeconds());
        if (encoder_) {
            std::fprintf(stderr, ", ffmpeg %.1f s", encoder_->cpuSeconds());
        }
        std::fputc('\n', stderr);
    }
    if (ok && !options_.framesDir.empty()) {
        std::fprintf(stderr, "vesko-capture: %s: %llu PNG files\n", options_.framesDir.c_str(),
                     static_cast<unsigned long long>(options_.atMilliseconds.empty() ? kept_ : nextAt_));
    }
    return ok;
}
