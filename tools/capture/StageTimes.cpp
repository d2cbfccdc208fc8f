/*
 * Adds up wall-clock time per capture stage. start sets the reference point, each later mark
 * charges the time since the previous mark to its stage and moves the point on, and summary prints
 * the total and every stage on one line.
 */
#include "capture/StageTimes.h"

#include <cstdio>
#include <sys/resource.h>

namespace {

// Indexed by Stage, so the order here must follow the enum.
const char* const kStageNames[StageTimes::stageCount] = {
    "drawing",
    "reading back",
    "converting and writing PNG files",
    "handing frames to ffmpeg",
    "ffmpeg finishing",
};

}  // namespace

void StageTimes::start() {
    started_ = true;
    last_ = Clock::now();
}

void StageTimes::mark(Stage stage) {
    if (!started_) {
        return;
    }
    Clock::time_point now = Clock::now();
    seconds_[stage] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

double StageTimes::total() const {
    double sum = 0.0;
    for (double seconds : seconds_) {
        sum += seconds;
    }
    return sum;
}

std::string StageTimes::summary() const {
    char text[128];
    std::snprintf(text, sizeof text, "%.1f s from the first frame to the end:", total());
    std::string line = text;
    for (int stage = 0; stage < stageCount; ++stage) {
        // The first stage gets no comma: "...to the end: drawing 5.0 s, reading back 1.2 s".
        std::snprintf(text, sizeof text, "%s %s %.1f s", stage == 0 ? "" : ",", kStageNames[stage], seconds_[stage]);
        line += text;
    }
    return line;
}

double processCpuSeconds() {
    rusage usage {};
    // RUSAGE_SELF leaves out child processes, so ffmpeg's time is not in this figure.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}
