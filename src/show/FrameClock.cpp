#include "show/FrameClock.h"

unsigned frameMilliseconds(uint64_t frame, int fps) {
    const uint64_t rate = static_cast<uint64_t>(fps);
    // Rounded to nearest, halves up, in integers so that no frame drifts.
    return static_cast<unsigned>((frame * 2000 + rate) / (2 * rate));
}

float showSeconds(unsigned milliseconds, double startSeconds) {
    return static_cast<float>(static_cast<double>(milliseconds) * 0.001 - startSeconds);
}

uint64_t framesInShow(int fps, double startSeconds, float endSeconds) {
    uint64_t count = 0;
    while (showSeconds(frameMilliseconds(count, fps), startSeconds) <= endSeconds) {
        ++count;
    }
    return count;
}
