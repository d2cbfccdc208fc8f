// vesko-bench: speed of the real show, run through WinMain and the platform hooks.
//
//   vesko-bench frames [--frames N] [--finish] [--scene I] [--warmup W] [--toggles M]
//                      [--callgrind] [--no-floor] [--tsv FILE] [--label TEXT]
//       The floor (frames that only clear and present) and then the show, each scene drawn N
//       times (300 by default) spread evenly over its own time span by the clock hook; the
//       time between finished frames per scene: median, 99th percentile, ratio to the floor.
//       --finish calls glFinish before each frame's time is taken (for SDL's offscreen driver,
//       where presenting does not make llvmpipe draw). --toggles presses F1 M times and times
//       each window re-creation. --callgrind dumps callgrind's counters per scene.
//   vesko-bench startup [--runs N]
//       Starts the program N times (10 by default) and splits the time from process start to
//       the first frame of scene 0 into its steps.
//
// Run it from the build folder (the program reads data/ from the working directory). The
// video and sound drivers are SDL's, chosen by SDL_VIDEODRIVER and SDL_AUDIODRIVER.
#include "Floor.h"
#include "FrameRun.h"
#include "Probe.h"
#include "Stats.h"

#include "app/Application.h"
#include "show/ShowFacts.h"
#include "common/ChildProcess.h"
#include "platform/gl.h"
#include "platform/hooks.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: vesko-bench frames [--frames N] [--finish] [--scene I] [--warmup W] [--toggles M]\n"
                 "                          [--callgrind] [--no-floor] [--tsv FILE] [--label TEXT]\n"
                 "       vesko-bench startup [--runs N]\n"
                 "Run from the build folder, which holds data/.\n");
    return 2;
}

bool parseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (!*text || *end || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool haveData() {
    if (access(show::kBandPicture, R_OK) == 0) {
        return true;
    }
    std::fprintf(stderr, "vesko-bench: %s cannot be read: run from the build folder, which holds data/\n",
                 show::kBandPicture);
    return false;
}

// The driver SDL picked (once the video subsystem is up), else what the environment asks for.
std::string videoDriver() {
    if (const char* current = SDL_GetCurrentVideoDriver()) {
        return current;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && *driver ? driver : "default";
}

void printRow(std::FILE* tsv, const std::string& label, const std::string& name, int scene, const Summary& s,
              double cpuMean, double mainCpuMean, double floorMedian) {
    const double fps = s.median > 0 ? 1000.0 / s.median : 0;
    std::printf("  %-24s %6zu %10.3f %9.3f %9.3f %9.3f %9.3f %9.3f %8.1f", name.c_str(), s.count, s.median, s.p99,
                s.max, s.mean, cpuMean, mainCpuMean, fps);
    if (floorMedian > 0) {
        std::printf(" %8.2f", s.median / floorMedian);
    }
    std::printf("\n");
    if (tsv) {
        std::fprintf(tsv, "%s\t%d\t%s\t%zu\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\n", label.c_str(), scene,
                     name.c_str(), s.count, s.median, s.p99, s.max, s.mean, floorMedian > 0 ? s.median / floorMedian : 0.0,
                     cpuMean, mainCpuMean);
    }
}

// What `vesko-bench frames` was asked for.
struct FramesArgs {
    FrameRunOptions options;
    bool floor = true;
    std::string tsvPath;
    std::string label;
    bool labelGiven = false;
};

// Reads the arguments; false with the exit status when they are wrong.
bool parseFramesArgs(int argc, char** argv, FramesArgs& args, int& status) {
    FrameRunOptions& options = args.options;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue && parseInt(argv[i + 1], 1, 100000, options.framesPerScene)) {
            ++i;
        } else if (arg == "--scene" && hasValue && parseInt(argv[i + 1], 0, FrameRun::kScenes - 1, options.onlyScene)) {
            ++i;
        } else if (arg == "--warmup" && hasValue && parseInt(argv[i + 1], 0, 100000, options.warmupFrames)) {
            ++i;
        } else if (arg == "--toggles" && hasValue && parseInt(argv[i + 1], 0, 1000, options.toggles)) {
            ++i;
        } else if (arg == "--tsv" && hasValue) {
            args.tsvPath = argv[++i];
        } else if (arg == "--label" && hasValue) {
            args.label = argv[++i];
            args.labelGiven = true;
        } else if (arg == "--finish") {
            options.finish = true;
        } else if (arg == "--no-floor") {
            args.floor = false;
        } else if (arg == "--callgrind") {
#ifdef VESKO_HAVE_CALLGRIND_H
            options.callgrind = true;
#else
            std::fprintf(stderr, "vesko-bench: built without valgrind/callgrind.h (Debian: valgrind)\n");
            status = 2;
            return false;
#endif
        } else {
            status = usage();
            return false;
        }
    }
    if (options.warmupFrames >= options.framesPerScene) {
        std::fprintf(stderr, "vesko-bench: --warmup must be below --frames\n");
        status = 2;
        return false;
    }
    return true;
}

// The floor's frame times and CPU, and the GL stack it ran on.
struct FloorFigures {
    Summary summary;
    double cpu = 0;
    double mainCpu = 0;
    std::string stack;
};

bool measureFloorFigures(const FrameRunOptions& options, FloorFigures& figures) {
    std::string error;
    std::vector<double> cpu;
    std::vector<double> mainCpu;
    std::vector<double> times = measureFloor(options.framesPerScene, options.finish, cpu, mainCpu, figures.stack, error);
    figures.cpu = summarize(cpu).mean;
    figures.mainCpu = summarize(mainCpu).mean;
    if (!error.empty()) {
        std::fprintf(stderr, "vesko-bench: floor: %s\n", error.c_str());
        return false;
    }
    figures.summary = summarize(times);
    return true;
}

void printRunHeader(const FramesArgs& args, const std::string& stack) {
    const FrameRunOptions& options = args.options;
    std::printf("vesko-bench frames: %s, %d frames per scene%s, video driver %s, glFinish after each frame: %s\n",
                args.label.c_str(), options.framesPerScene,
                options.warmupFrames ? (" (" + std::to_string(options.warmupFrames) + " warm-up left out)").c_str() : "",
                videoDriver().c_str(), options.finish ? "yes" : "no");
    if (!stack.empty()) {
        std::printf("  %s\n", stack.c_str());
    }
}

void printSceneRows(std::FILE* tsv, const FramesArgs& args, const FrameRun& run, const FloorFigures& floor) {
    std::printf("  %-24s %6s %10s %9s %9s %9s %9s %9s %8s%s\n", "frame time (ms)", "frames", "median", "p99", "max",
                "mean", "cpu mean", "main cpu", "fps", args.floor ? "  x floor" : "");
    if (args.floor) {
        printRow(tsv, args.label, "floor (clear + present)", -1, floor.summary, floor.cpu, floor.mainCpu, 0);
    }
    for (int scene = 0; scene < FrameRun::kScenes; ++scene) {
        const std::vector<double>& times = run.frameMilliseconds(scene);
        if (!times.empty()) {
            printRow(tsv, args.label, std::to_string(scene) + " " + show::kSceneNames[scene], scene, summarize(times),
                     summarize(run.cpuMilliseconds(scene)).mean, summarize(run.mainCpuMilliseconds(scene)).mean,
                     floor.summary.median);
        }
    }
}

void printToggleRows(std::FILE* tsv, const std::string& label, const FrameRun& run) {
    if (run.toggles().empty()) {
        return;
    }
    std::vector<double> total;
    std::vector<double> destroy;
    std::vector<double> window;
    std::vector<double> textures;
    for (const ToggleTiming& toggle : run.toggles()) {
        total.push_back(toggle.total);
        destroy.push_back(toggle.destroy);
        window.push_back(toggle.window);
        textures.push_back(toggle.textures);
    }
    std::printf("  F1 re-creation (ms, %zu presses)    median    max\n", total.size());
    const std::pair<const char*, std::vector<double>*> parts[] = {
        {"destroyWindow", &destroy}, {"window + GL context", &window}, {"texture loading", &textures},
        {"total, frame to next loop pass", &total}};
    for (const auto& part : parts) {
        Summary s = summarize(*part.second);
        std::printf("    %-30s %8.2f %8.2f\n", part.first, s.median, s.max);
        if (tsv) {
            std::fprintf(tsv, "%s\t-2\tF1 %s\t%zu\t%.4f\t%.4f\t%.4f\t%.4f\t0\t0\t0\n", label.c_str(), part.first,
                         s.count, s.median, s.p99, s.max, s.mean);
        }
    }
}

void printPeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}

// The floor, then the show's frames per scene, then the F1 re-creations, printed and appended
// to the TSV file if one is given.
int runFrames(int argc, char** argv) {
    FramesArgs args;
    int status = 0;
    if (!parseFramesArgs(argc, argv, args, status)) {
        return status;
    }
    if (!haveData()) {
        return 1;
    }
    std::FILE* tsv = nullptr;
    if (!args.tsvPath.empty() && !(tsv = std::fopen(args.tsvPath.c_str(), "a"))) {
        std::fprintf(stderr, "vesko-bench: cannot write %s\n", args.tsvPath.c_str());
        return 1;
    }
    FloorFigures floor;
    if (args.floor && !measureFloorFigures(args.options, floor)) {
        return 1;
    }
    FrameRun run(args.options);
    bool ok = run.run();
    if (!args.labelGiven) {
        args.label = videoDriver() + (args.options.finish ? "+finish" : "");
    }
    printRunHeader(args, floor.stack);
    if (ok) {
        printSceneRows(tsv, args, run, floor);
        printToggleRows(tsv, args.label, run);
        printPeakMemory();
    } else {
        std::fprintf(stderr, "vesko-bench: %s\n", run.error().c_str());
    }
    if (tsv) {
        std::fclose(tsv);
    }
    return ok ? 0 : 1;
}

// ---- start-up ----

const char* const kStartupMarks[] = {"main", "question", "create>", "loadAll>", "loadAll<", "create<",
                                     "sound>", "alignTimeline>", "frame", "presented"};

// The child: the program itself, with marks; prints them in milliseconds after exec.
int runStartupChild() {
    const char* origin = std::getenv("VESKO_BENCH_T0");
    if (!origin) {
        return usage();
    }
    const long long t0 = std::atoll(origin);
    std::map<std::string, long long> at;
    at["main"] = probe::now();
    long long cpuAtPresent = -1;
    bool framed = false;
    hooks::setMessageBoxHook([&](HWND, const std::string& text, const std::string& caption, UINT type) {
        if (text == show::kStartQuestion) {
            at["question"] = probe::now();
            return IDNO;
        }
        std::fprintf(stderr, "vesko-bench: message box \"%s\": %s\n", caption.c_str(), text.c_str());
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    });
    hooks::setFrameHook([&](int, int) {
        if (!framed) {
            glFinish();
            at["frame"] = probe::now();
            framed = true;
        }
    });
    hooks::setIdleHook([&] {
        if (framed && !at.count("presented")) {
            at["presented"] = probe::now();
            cpuAtPresent = probe::cpuNow();
            PostQuitMessage(0);
        }
    });
    probe::markSteps();
    char commandLine[] = "";
    WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
    hooks::reset();
    for (const char* name : {"create>", "loadAll>", "loadAll<", "create<", "sound>", "alignTimeline>"}) {
        long long nanos = probe::find(name);
        if (nanos > 0) {
            at[name] = nanos;
        }
    }
    std::printf("marks:");
    for (const char* name : kStartupMarks) {
        std::printf(" %s=%.4f", name, at.count(name) ? static_cast<double>(at[name] - t0) / 1e6 : -1.0);
    }
    // CPU time of the process from exec to the first frame shown, every thread.
    std::printf(" cpu=%.4f\n", cpuAtPresent >= 0 ? static_cast<double>(cpuAtPresent) / 1e6 : -1.0);
    SDL_Quit();
    return 0;
}

// This same program again, in the same folder, reading the time it was started from its
// environment; its marks come back on its standard output.
bool startChild(std::map<std::string, double>& marks) {
    ChildProcess child(ChildProcess::Stream::Inherit, ChildProcess::Stream::Pipe);
    child.setEnvironment("VESKO_BENCH_T0", std::to_string(probe::now()));
    bool exited = child.run({"/proc/self/exe", "startup-child"});
    std::string output(child.output().begin(), child.output().end());
    size_t line = output.find("marks:");
    if (line == std::string::npos || !exited) {
        return false;
    }
    std::string rest = output.substr(line + 6, output.find('\n', line) - line - 6);
    size_t position = 0;
    while ((position = rest.find(' ', position)) != std::string::npos) {
        size_t equals = rest.find('=', position);
        std::string name = rest.substr(position + 1, equals - position - 1);
        marks[name] = std::atof(rest.c_str() + equals + 1);
        ++position;
    }
    return true;
}

int runStartup(int argc, char** argv) {
    int runs = 10;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc && parseInt(argv[i + 1], 1, 1000, runs)) {
            ++i;
        } else {
            return usage();
        }
    }
    if (!haveData()) {
        return 1;
    }
    struct Step {
        const char* name;
        const char* from;
        const char* to;
    };
    const Step steps[] = {
        {"process start to main()", nullptr, "main"},
        {"question, Application and scenes", "main", "create>"},
        {"window + GL context", "create>", "loadAll>"},
        {"texture loading (16 pictures)", "loadAll>", "loadAll<"},
        {"opening the sound", "sound>", "alignTimeline>"},
        {"first frame drawn (glFinish)", "alignTimeline>", "frame"},
        {"first frame presented", "frame", "presented"},
        {"total: start to first frame shown", nullptr, "presented"},
        {"CPU time, start to first frame shown", nullptr, "cpu"},
    };
    std::map<std::string, std::vector<double>> values;
    std::printf("vesko-bench startup: %d runs, video driver %s, audio driver %s\n", runs, videoDriver().c_str(),
                std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "default");
    for (int run = 0; run < runs; ++run) {
        std::map<std::string, double> marks;
        if (!startChild(marks)) {
            std::fprintf(stderr, "vesko-bench: start-up run %d failed\n", run + 1);
            return 1;
        }
        for (const Step& step : steps) {
            double from = step.from ? marks[step.from] : 0.0;
            double to = marks[step.to];
            if (to < 0 || from < 0) {
                std::fprintf(stderr, "vesko-bench: start-up run %d has no mark for '%s'\n", run + 1, step.name);
                return 1;
            }
            values[step.name].push_back(to - from);
        }
    }
    std::printf("  %-36s %9s %9s %9s\n", "start-up step (ms)", "median", "min", "max");
    for (const Step& step : steps) {
        std::vector<double>& v = values[step.name];
        Summary s = summarize(v);
        double low = *std::min_element(v.begin(), v.end());
        std::printf("  %-36s %9.2f %9.2f %9.2f\n", step.name, s.median, low, s.max);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    std::string command = argv[1];
    if (command == "frames") {
        return runFrames(argc - 2, argv + 2);
    }
    if (command == "startup") {
        return runStartup(argc - 2, argv + 2);
    }
    if (command == "startup-child") {
        return runStartupChild();
    }
    return usage();
}
