/*
 * Shows capture progress on standard error. When stderr is a terminal, one line is redrawn in
 * place with a carriage return and an erase-to-end sequence; otherwise a fresh line is printed at
 * most every ten seconds. The rate is frames done over the time since the first frame, and the
 * time left is estimated from it.
 */
#include "capture/Progress.h"

#include <cstdio>
#include <unistd.h>

namespace {

// A terminal gets a line redrawn in place; a log gets a new line now and then.
constexpr std::chrono::milliseconds kTerminalInterval{250};
constexpr std::chrono::seconds kLogInterval{10};

}  // namespace

Progress::Progress() : terminal_(isatty(2) != 0), started_(Clock::now()), lastPrint_(started_) {}

double Progress::framesPerSecond() const {
    double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    return seconds > 0.0 ? static_cast<double>(done_) / seconds : 0.0;
}

void Progress::frameDone() {
    if (done_ == 0) {
        // Start-up (window, textures) is not capture speed.
        started_ = Clock::now();
    }
    ++done_;
    Clock::time_point now = Clock::now();
    // The first frame is announced at once: the show has started.
    if (done_ == 1 ||
        now - lastPrint_ >= (terminal_ ? Clock::duration(kTerminalInterval) : Clock::duration(kLogInterval))) {
        lastPrint_ = now;
        print();
    }
}

void Progress::print() {
    // The first frame has no rate to give, since its clock has only just been set.
    if (done_ <= 1) {
        std::fprintf(stderr, "%sframe %llu of %llu%s", terminal_ ? "\r" : "", static_cast<unsigned long long>(done_),
                     static_cast<unsigned long long>(total_), terminal_ ? "\033[K" : "\n");
        std::fflush(stderr);
        // Only a terminal line is left open, waiting for the next redraw or breakLine.
        lineOpen_ = terminal_;
        return;
    }
    double rate = framesPerSecond();
    // Rounded to whole seconds: 3000 frames left at 50 frames/s gives 60, printed as 1:00; with no
    // rate yet or nothing left it shows 0:00.
    long left = rate > 0.0 && total_ > done_ ? static_cast<long>(static_cast<double>(total_ - done_) / rate + 0.5) : 0;
    std::fprintf(stderr, "%sframe %llu of %llu, %.1f frames/s, %ld:%02ld left%s", terminal_ ? "\r" : "",
                 static_cast<unsigned long long>(done_), static_cast<unsigned long long>(total_), rate, left / 60,
                 left % 60, terminal_ ? "\033[K" : "\n");
    std::fflush(stderr);
    lineOpen_ = terminal_;
}

void Progress::breakLine() {
    if (lineOpen_) {
        std::fputc('\n', stderr);
        lineOpen_ = false;
    }
}

void Progress::finish() {
    print();
    breakLine();
}
