#include "Probe.h"

#include "app/Application.h"
#include "platform/audio.h"
#include "timeline/Timeline.h"

#include <ctime>

namespace probe {

namespace {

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

long long find(const char* name, long long from) {
    for (const Mark& entry : log()) {
        if (entry.nanos >= from && entry.name == name) {
            return entry.nanos;
        }
    }
    return -1;
}

}  // namespace probe

// The linker sends the program's calls here (--wrap=SYMBOL) and the __real_ names to the
// originals. Member functions take the object as their first argument.
extern "C" {

bool __real__ZN11Application6createEv(Application* application);
void __real__ZN8Timeline7loadAllEv(Timeline* timeline);
BOOL __real__Z9BASS_InitijjP6HWND__(int device, DWORD frequency, DWORD flags, HWND window);
void __real__ZN11Application13alignTimelineEv(Application* application);
void __real__ZN11Application13destroyWindowEv(Application* application);
bool __real__ZN11Application16toggleFullscreenEv(Application* application);

bool __wrap__ZN11Application6createEv(Application* application) {
    probe::mark("create>");
    bool created = __real__ZN11Application6createEv(application);
    probe::mark("create<");
    return created;
}

void __wrap__ZN8Timeline7loadAllEv(Timeline* timeline) {
    probe::mark("loadAll>");
    __real__ZN8Timeline7loadAllEv(timeline);
    probe::mark("loadAll<");
}

BOOL __wrap__Z9BASS_InitijjP6HWND__(int device, DWORD frequency, DWORD flags, HWND window) {
    probe::mark("BASS_Init>");
    return __real__Z9BASS_InitijjP6HWND__(device, frequency, flags, window);
}

void __wrap__ZN11Application13alignTimelineEv(Application* application) {
    probe::mark("alignTimeline>");
    __real__ZN11Application13alignTimelineEv(application);
}

void __wrap__ZN11Application13destroyWindowEv(Application* application) {
    probe::mark("destroyWindow>");
    __real__ZN11Application13destroyWindowEv(application);
    probe::mark("destroyWindow<");
}

bool __wrap__ZN11Application16toggleFullscreenEv(Application* application) {
    probe::mark("toggleFullscreen>");
    bool toggled = __real__ZN11Application16toggleFullscreenEv(application);
    probe::mark("toggleFullscreen<");
    return toggled;
}

}  // extern "C"
