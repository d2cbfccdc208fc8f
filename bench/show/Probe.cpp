/*
 * Reads monotonic wall-clock time, process CPU time and calling-thread CPU time in nanoseconds
 * through clock_gettime. It also keeps a list of named marks, each stamped with the wall clock.
 * markSteps routes the platform's step hook into that list, with one name per step and edge, and
 * find looks up a mark by name from a given time on.
 */
#include "Probe.h"

#include "platform/hooks.h"

#include <ctime>

namespace probe {

namespace {

// The list is a function-local static made on first use; nothing here ever empties it.
std::vector<Mark>& log() {
    static std::vector<Mark> entries;
    return entries;
}

}  // namespace

long long now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

long long cpuNow() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

long long threadCpuNow() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

void mark(const char* name) { log().push_back(Mark{name, now()}); }

const std::vector<Mark>& marks() { return log(); }

const char* stepName(hooks::Step step, hooks::Edge edge) {
    const bool begins = edge == hooks::Edge::Begins;
    switch (step) {
        case hooks::Step::Create: return begins ? "create>" : "create<";
        case hooks::Step::LoadAll: return begins ? "loadAll>" : "loadAll<";
        case hooks::Step::Sound: return begins ? "sound>" : "sound<";
        case hooks::Step::AlignTimeline: return begins ? "alignTimeline>" : "alignTimeline<";
        case hooks::Step::DestroyWindow: return begins ? "destroyWindow>" : "destroyWindow<";
        case hooks::Step::ToggleFullscreen: return begins ? "toggleFullscreen>" : "toggleFullscreen<";
    }
    return "?";
}

void markSteps() {
    hooks::setStepHook([](hooks::Step step, hooks::Edge edge) { mark(stepName(step, edge)); });
}

// Returns the first mark, in order of recording, with that name at or after `from`, or -1 when
// there is none.
long long find(const char* name, long long from) {
    for (const Mark& entry : log()) {
        if (entry.nanos >= from && entry.name == name) {
            return entry.nanos;
        }
    }
    return -1;
}

}  // namespace probe
