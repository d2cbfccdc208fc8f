// winmm's millisecond clock.
#include "platform/standin/StandIn.h"

#include <chrono>

DWORD timeGetTime() {
    const standin::StandInState& s = standin::state();
    // A set clockHook replaces the steady clock entirely, and its value is returned unchanged.
    if (s.clockHook) {
        return s.clockHook();
    }
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast to DWORD keeps only the low 32 bits, so the count wraps about every 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
