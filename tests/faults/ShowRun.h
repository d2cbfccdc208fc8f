// The whole show played in-process by the program's own entry point, on a clock that moves on
// by a fixed step with every frame drawn: a minute of show in a few seconds.
#pragma once

#include "support/MessageLog.h"

#include <cstddef>
#include <ostream>
#include <vector>

// Frames a second of show time: enough for every scene to be drawn many times.
constexpr int kShowRunFps = 5;

struct ShowRun {
    int fps = 0;
    int exitCode = -1;
    std::vector<ShownMessage> messages;  // every message box but the start-up question
    unsigned frames = 0;
    double lastFrameSeconds = 0;  // show time of the last frame drawn
    double showEnd = 0;           // where the schedule ends (62.203 s)
    size_t handlesLeft = 0;       // windows, contexts, files the platform still held at the end

    // The timeline ended the show: the last frame is the first one past the schedule's end.
    bool endedOnTime() const;
};

std::ostream& operator<<(std::ostream& out, const ShowRun& run);

// Answers No to the start-up question and OK to everything else, recording it. The working
// directory must hold data/.
ShowRun playShow(int fps);
