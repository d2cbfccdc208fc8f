// Time marks around the program's start-up and window re-creation steps.
//
// vesko-bench is linked with --wrap for a few calls that cross object files (Application::create,
// Timeline::loadAll, BASS_Init, Application::alignTimeline, destroyWindow, toggleFullscreen), so
// the real WinMain runs unchanged while each of those calls leaves a mark on entry and exit.
#pragma once

#include <string>
#include <vector>

namespace probe {

// Monotonic clock in nanoseconds (CLOCK_MONOTONIC, comparable across processes).
long long now();
// CPU time of the whole process so far, and of the calling thread, in nanoseconds.
long long cpuNow();
long long threadCpuNow();

struct Mark {
    std::string name;  // "create>", "create<", "loadAll>", ... ('>' entry, '<' exit)
    long long nanos;
};

void mark(const char* name);
const std::vector<Mark>& marks();

// The first mark of that name at or after `from`, or -1.
long long find(const char* name, long long from = 0);

}  // namespace probe
