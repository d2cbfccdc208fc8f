// Time marks around the program's start-up and window re-creation steps.
//
// The application marks where each step begins and ends (hooks::markStep); markSteps() has
// those marks written down here, so the real WinMain runs unchanged and leaves its times.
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
    std::string name;  // "create>", "create<", "loadAll>", "sound>", ... ('>' begins, '<' ends)
    long long nanos;
};

void mark(const char* name);
// Writes down the application's step marks from now until the hooks are reset.
void markSteps();
const std::vector<Mark>& marks();

// The first mark of that name at or after `from`, or -1.
long long find(const char* name, long long from = 0);

}  // namespace probe
