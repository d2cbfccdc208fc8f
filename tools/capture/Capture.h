// One capture run: the hooks that drive the real program frame by frame and keep what it draws.
//
// The clock stands still until the first frame is drawn, so the Application's start and the
// schedule's alignment both read show time 0; from then on each finished frame moves it on by
// 1/fps. A frame is kept only once the main loop goes idle after it: the frame in which the
// timeline posts the quit message (drawn black) is followed by that message, never by an idle
// pass, and is dropped.
#pragma once

#include "capture/CaptureOptions.h"
#include "capture/FrameLayout.h"
#include "capture/Progress.h"
#include "capture/StageTimes.h"
#include "capture/VideoEncoder.h"
#include "platform/win32.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Capture {
public:
    // `encoder` is null when no video is wanted.
    Capture(CaptureOptions options, std::unique_ptr<VideoEncoder> encoder);

    // Sets the message box, clock, frame and idle hooks.
    void install();
    // After the program has ended: finishes the video and reports; false on any failure.
    bool finish();
    // Safe in a signal handler: the run ends at the next frame, as a failure.
    static void interrupt();

private:
    int answerMessageBox(const std::string& text, const std::string& caption, UINT type);
    DWORD clock() const { return clockMilliseconds_; }
    void grabFrame(int width, int height);
    void readFrame(int width, int height);
    void keepPendingFrame();
    void composePng();
    void planRun();
    void writeFrameFiles();
    void fail(const std::string& message);
    void quitSoon();
    std::string pngPath(const std::string& name) const;

    CaptureOptions options_;
    FrameLayout layout_;
    std::unique_ptr<VideoEncoder> encoder_;
    Progress progress_;
    StageTimes times_;

    DWORD clockMilliseconds_ = 0;
    uint64_t drawn_ = 0;
    uint64_t kept_ = 0;
    uint64_t total_ = 0;
    uint64_t showFrames_ = 0;
    size_t nextAt_ = 0;
    bool failed_ = false;
    bool quitPosted_ = false;

    // The last picture drawn, as GL gives it (BGRA, bottom row first), until it is known to
    // belong to the show; ffmpeg takes it as it is.
    std::vector<uint8_t> pending_;
    bool havePending_ = false;
    unsigned pendingMilliseconds_ = 0;
    // The whole frame for PNG files, top row first, bars included.
    std::vector<uint8_t> png_;
    bool pngReady_ = false;
};
