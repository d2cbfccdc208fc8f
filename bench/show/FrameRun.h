// One run of the real show through WinMain, with the clock driven frame by frame so that each
// scene is drawn a chosen number of times spread evenly over its own time span, and the time
// between finished frames recorded per scene.
#pragma once

#include "platform/win32.h"
#include "show/ShowFacts.h"

#include <array>
#include <string>
#include <vector>

struct FrameRunOptions {
    int framesPerScene = 300;
    // -1: the whole show; otherwise only that scene's span (the Timeline first catches up
    // through the earlier scenes, one frame each; those frames are not counted).
    int onlyScene = -1;
    // glFinish before each frame's time is taken (llvmpipe draws lazily otherwise).
    bool finish = false;
    // The first frames of each scene are kept out of the figures (callgrind dumps them apart).
    int warmupFrames = 0;
    // Dump callgrind's counters at every change of scene, warm-up and start-up.
    bool callgrind = false;
    // F1 presses spread over the run; the frame after each one is not counted. Frames are then
    // finished (glFinish) before they are timed, so a re-creation does not wait for a frame.
    int toggles = 0;
};

// What one F1 re-creation cost, in milliseconds.
struct ToggleTiming {
    double total = 0;      // from the frame before (finished) to the next pass of the main loop
    double destroy = 0;    // destroyWindow
    double window = 0;     // createWindow and the fixed GL state, up to the scenes' loading
    double textures = 0;   // every scene's load: 16 pictures read and uploaded
};

class FrameRun {
public:
    static constexpr int kScenes = show::kSceneCount;

    explicit FrameRun(const FrameRunOptions& options);

    // Runs WinMain with the hooks installed; false (and error()) when the run went wrong.
    bool run();

    const std::vector<double>& frameMilliseconds(int scene) const { return frames_[static_cast<size_t>(scene)]; }
    // CPU time of the whole process (every thread: ours, llvmpipe's, the sound's) per frame.
    const std::vector<double>& cpuMilliseconds(int scene) const { return cpu_[static_cast<size_t>(scene)]; }
    // CPU time of the main thread alone (ours and the driver's work on it) per frame.
    const std::vector<double>& mainCpuMilliseconds(int scene) const { return mainCpu_[static_cast<size_t>(scene)]; }
    const std::vector<ToggleTiming>& toggles() const { return toggles_; }
    const std::string& error() const { return error_; }

private:
    enum class Kind { Measured, Warmup, CatchUp };
    struct Planned {
        DWORD clock;
        int scene;
        Kind kind;
    };

    int answerMessageBox(const std::string& text, const std::string& caption, UINT type);
    void onFrame();
    void onIdle();
    void buildPlan();
    std::string labelOf(size_t frame) const;
    void fail(const std::string& message);
    void tellPerf(const char* command);

    FrameRunOptions options_;
    DWORD clock_;
    std::vector<Planned> plan_;
    size_t frame_ = 0;  // frames finished so far; frame f >= 1 is drawn at plan_[f - 1]
    long long lastFrameNanos_ = 0;
    long long lastCpuNanos_ = 0;
    long long lastMainCpuNanos_ = 0;
    bool skipNext_ = false;
    bool done_ = false;
    std::vector<size_t> toggleFrames_;
    long long toggleFrom_ = 0;
    std::array<std::vector<double>, kScenes> frames_;
    std::array<std::vector<double>, kScenes> cpu_;
    std::array<std::vector<double>, kScenes> mainCpu_;
    std::vector<ToggleTiming> toggles_;
    std::string error_;
    // perf's control fifo (VESKO_BENCH_PERF_FIFO): sampling is enabled for the counted frames only.
    int perfFifo_ = -1;
    bool perfEnabled_ = false;
};
