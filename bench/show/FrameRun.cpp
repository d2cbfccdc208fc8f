/*
 * Runs the real show inside WinMain while hooks take over its clock, its message boxes, the end of
 * each frame and each idle pass. The first frame hook builds a plan of clock values, one per later
 * frame. Each later frame hook checks that the planned scene was drawn and records wall, process
 * and main-thread time for measured frames. It then sets the clock for the next frame and switches
 * perf sampling. F1 presses are injected on chosen frames, and the next idle pass splits the
 * re-creation's time using the step marks recorded by probe.
 */
#include "FrameRun.h"

#include "Probe.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "timeline/Timeline.h"

#ifdef VESKO_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The clock before the first frame: the Application's start and alignTimeline both read it,
// so the schedule is not shifted and show time t is read as kBase + t * 1000.
constexpr DWORD kBase = 1000000;

double milliseconds(long long nanos) { return static_cast<double>(nanos) / 1e6; }

}  // namespace

FrameRun::FrameRun(const FrameRunOptions& options) : options_(options), clock_(kBase) {}

bool FrameRun::run() {
    hooks::setMessageBoxHook([this](HWND, const std::string& text, const std::string& caption, UINT type) {
        return answerMessageBox(text, caption, type);
    });
    hooks::setClockHook([this] { return clock_; });
    hooks::setFrameHook([this](int, int) { onFrame(); });
    hooks::setIdleHook([this] { onIdle(); });
    probe::markSteps();
    // The fifo is only opened when the variable is set; a failed open leaves -1, and then tellPerf
    // does nothing.
    if (const char* fifo = std::getenv("VESKO_BENCH_PERF_FIFO")) {
        perfFifo_ = open(fifo, O_WRONLY | O_CLOEXEC);
    }
    char commandLine[] = "";
    WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    hooks::reset();
    if (perfFifo_ >= 0) {
        tellPerf("disable");
        close(perfFifo_);
    }
    // Frame 0 is the start-up frame, so a full run finishes plan_.size() + 1 frames.
    if (error_.empty() && !done_) {
        fail("the show ended before every planned frame was drawn (" + std::to_string(frame_) + " of " +
             std::to_string(plan_.size() + 1) + ")");
    }
    return error_.empty();
}

int FrameRun::answerMessageBox(const std::string& text, const std::string& caption, UINT type) {
    if (text == show::kStartQuestion) {
        return IDNO;  // windowed, 800x600
    }
    if (caption == show::kFallbackCaption) {
        return IDYES;  // no full-screen mode here: stay windowed
    }
    fail("message box \"" + caption + "\": " + text);
    // Answering yes or ok lets the show go on to the quit that fail posted.
    return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
}

void FrameRun::fail(const std::string& message) {
    if (error_.empty()) {
        error_ = message;
    }
    done_ = true;
    PostQuitMessage(0);
}

void FrameRun::tellPerf(const char* command) {
    const bool enable = std::strcmp(command, "enable") == 0;
    // tellPerf writes only on a change of state. perfEnabled_ changes only after a complete write,
    // so a failed write is tried again on the next call.
    if (perfFifo_ < 0 || perfEnabled_ == enable) {
        return;
    }
    std::string line = std::string(command) + "\n";
    if (write(perfFifo_, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        perfEnabled_ = enable;
    }
}

void FrameRun::buildPlan() {
    const Timeline& timeline = *theApplication->timeline;
    const double base = static_cast<double>(kBase) * 0.001;
    // The Application must have started at kBase, that is 1000 seconds, or the planned clocks
    // would not match its show time.
    if (std::fabs(theApplication->startSeconds - base) > 1e-9) {
        fail("the clock hook did not drive the Application's clock");
        return;
    }
    const int n = options_.framesPerScene;
    auto clockAt = [](double seconds) { return kBase + static_cast<DWORD>(std::llround(seconds * 1000.0)); };
    auto timeOf = [&](int scene, int k) {
        const Scene& s = *timeline.scenes[static_cast<size_t>(scene)];
        // These are the midpoints of n equal slices: a scene starting at 10 s with duration 6 s
        // and n = 3 is drawn at 11, 13 and 15 s, which gives clocks 1011000, 1013000 and 1015000.
        return static_cast<double>(s.start) + static_cast<double>(s.duration) * (k + 0.5) / n;
    };
    int first = 0;
    int last = FrameRun::kScenes - 1;
    if (options_.onlyScene >= 0) {
        first = last = options_.onlyScene;
        // The Timeline moves on one scene per frame.
        for (int scene = 1; scene < first; ++scene) {
            // Catch-up frames for scenes 1 to first - 1 all carry the clock of the chosen scene's
            // first frame.
            plan_.push_back(Planned{clockAt(timeOf(first, 0)), scene, Kind::CatchUp});
        }
    }
    for (int scene = first; scene <= last; ++scene) {
        for (int k = 0; k < n; ++k) {
            Kind kind = k < options_.warmupFrames ? Kind::Warmup : Kind::Measured;
            plan_.push_back(Planned{clockAt(timeOf(scene, k)), scene, kind});
        }
    }
    if (options_.toggles > 0) {
        // F1 after evenly spaced frames, none in the first scene's warm-up.
        for (int i = 1; i <= options_.toggles; ++i) {
            // These values are compared with frame_; for 900 planned frames and 2 toggles, F1 goes
            // in after frames 300 and 600.
            toggleFrames_.push_back(plan_.size() * static_cast<size_t>(i) / static_cast<size_t>(options_.toggles + 1));
        }
    }
}

std::string FrameRun::labelOf(size_t frame) const {
    if (frame == 0) {
        return "startup";
    }
    if (frame > plan_.size()) {
        return "";
    }
    const Planned& planned = plan_[frame - 1];
    switch (planned.kind) {
        case Kind::CatchUp:
            return "catch-up";
        case Kind::Warmup:
            return "warmup-" + std::to_string(planned.scene);
        case Kind::Measured:
            break;
    }
    return "scene-" + std::to_string(planned.scene);
}

void FrameRun::onFrame() {
    if (options_.finish || options_.toggles > 0) {
        glFinish();
    }
    const long long nanos = probe::now();
    const long long cpuNanos = probe::cpuNow();
    const long long mainCpuNanos = probe::threadCpuNow();
    if (done_) {
        return;  // the frame in which the Timeline posts its quit, or a frame after a failure
    }
    if (frame_ == 0) {
        // The plan is built at the first frame, once theApplication and its Timeline exist.
        buildPlan();
        if (done_) {
            return;
        }
    } else {
        const Planned& planned = plan_[frame_ - 1];
        const int drawn = theApplication->timeline->current;
        if (drawn != planned.scene) {
            fail("frame " + std::to_string(frame_) + " drew scene " + std::to_string(drawn) + ", planned scene " +
                 std::to_string(planned.scene));
            return;
        }
        if (planned.kind == Kind::Measured && !skipNext_) {
            // Each interval runs from the end of the previous frame to the end of this one and is
            // filed under the scene that was drawn.
            frames_[static_cast<size_t>(drawn)].push_back(milliseconds(nanos - lastFrameNanos_));
            cpu_[static_cast<size_t>(drawn)].push_back(milliseconds(cpuNanos - lastCpuNanos_));
            mainCpu_[static_cast<size_t>(drawn)].push_back(milliseconds(mainCpuNanos - lastMainCpuNanos_));
        }
    }
    skipNext_ = false;
#ifdef VESKO_HAVE_CALLGRIND_H
    // Stats are dumped at the last frame of each labelled stretch: start-up, catch-up, and each
    // scene's warm-up and measured frames.
    if (options_.callgrind && labelOf(frame_) != labelOf(frame_ + 1)) {
        CALLGRIND_DUMP_STATS_AT(labelOf(frame_).c_str());
    }
#endif
    if (std::find(toggleFrames_.begin(), toggleFrames_.end(), frame_) != toggleFrames_.end()) {
        // The main loop looks at F1 right after this frame is shown.
        theApplication->keys[VK_F1] = TRUE;
        toggleFrom_ = nanos;
        // The next frame includes the re-creation, so its interval is not recorded.
        skipNext_ = true;
    }
    // The clocks are read again after the bookkeeping so that it stays out of the next interval.
    lastFrameNanos_ = probe::now();
    lastCpuNanos_ = probe::cpuNow();
    lastMainCpuNanos_ = probe::threadCpuNow();
    ++frame_;
    if (frame_ > plan_.size()) {
        tellPerf("disable");
        done_ = true;
        PostQuitMessage(0);
        return;
    }
    // This is the clock for the frame drawn next, which uses plan_[frame_ - 1].
    clock_ = plan_[frame_ - 1].clock;
    tellPerf(plan_[frame_ - 1].kind == Kind::Measured ? "enable" : "disable");
}

void FrameRun::onIdle() {
    if (toggleFrom_ == 0) {
        return;
    }
    const long long end = probe::now();
    ToggleTiming timing;
    timing.total = milliseconds(end - toggleFrom_);
    // Only marks at or after the press count. find gives -1 for any mark that is missing, and then
    // only total is filled.
    const long long destroyStart = probe::find("destroyWindow>", toggleFrom_);
    const long long destroyEnd = probe::find("destroyWindow<", toggleFrom_);
    const long long loadStart = probe::find("loadAll>", toggleFrom_);
    const long long loadEnd = probe::find("loadAll<", toggleFrom_);
    if (destroyStart > 0 && destroyEnd > 0 && loadStart > 0 && loadEnd > 0) {
        timing.destroy = milliseconds(destroyEnd - destroyStart);
        timing.window = milliseconds(loadStart - destroyEnd);
        timing.textures = milliseconds(loadEnd - loadStart);
    }
    toggles_.push_back(timing);
    // Clearing this means each press gives exactly one timing.
    toggleFrom_ = 0;
}
