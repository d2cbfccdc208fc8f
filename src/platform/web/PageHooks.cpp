// The hooks a page or a test uses, called from JavaScript: step the show's clock frame by
// frame, as the capture tool does, and hand chosen frames to the page.
#include "Page.h"
#include "platform/gl.h"
#include "platform/hooks.h"
#include "platform/web/fixedgl/FixedGl.h"
#include "show/FrameClock.h"

#include <emscripten.h>

#include <deque>
#include <vector>

namespace {

struct Stepper {
    int fps = 60;
    uint64_t drawn = 0;
    unsigned clock = 0;
    std::deque<unsigned> grabTimes;  // in milliseconds, rising
    std::vector<unsigned char> pixels;
};

Stepper& stepper() {
    static Stepper instance;
    return instance;
}

void grab(unsigned at, int width, int height) {
    std::vector<unsigned char>& pixels = stepper().pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    vesko_page_frame(at, pixels.data(), width, height);
}

void frameDrawn(int width, int height) {
    Stepper& s = stepper();
    // Stepped, nothing paces the program: without waiting for each frame to be drawn it would
    // queue frames in the browser faster than the browser draws them, and the page would stop
    // answering (screenshots, keys) for seconds while that queue drains. Reading a pixel waits
    // for the frame (WebGL's glFinish does not).
    unsigned char pixel[4];
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The first frame at or after each time asked for, as the capture's --at.
    while (!s.grabTimes.empty() && s.clock >= s.grabTimes.front()) {
        grab(s.grabTimes.front(), width, height);
        s.grabTimes.pop_front();
    }
    ++s.drawn;
    s.clock = frameMilliseconds(s.drawn, s.fps);
}

}  // namespace

extern "C" {

// From here on the clock reads 0 until the first frame, then advances 1/fps a frame.
EMSCRIPTEN_KEEPALIVE void vesko_step_clock(int fps) {
    Stepper& s = stepper();
    s = Stepper{};
    s.fps = fps > 0 ? fps : 60;
    hooks::setClockHook([] { return static_cast<DWORD>(stepper().clock); });
    hooks::setFrameHook(frameDrawn);
}

// What the fixedgl layer has asked of WebGL so far, for the benchmark: 0 draw calls, 1 vertex
// uploads, 2 bytes uploaded, 3 uniform updates (a double holds each exactly for years of frames).
EMSCRIPTEN_KEEPALIVE double vesko_gl_count(int which) {
    const fixedgl::Counts c = fixedgl::counts();
    const uint64_t all[] = {c.drawCalls, c.uploads, c.uploadedBytes, c.uniformUpdates};
    return which >= 0 && which < 4 ? static_cast<double>(all[which]) : 0.0;
}

// With the clock stepped: hand the page the first frame at or after this show time.
EMSCRIPTEN_KEEPALIVE void vesko_grab_at(unsigned milliseconds) {
    std::deque<unsigned>& times = stepper().grabTimes;
    auto at = times.begin();
    while (at != times.end() && *at < milliseconds) {
        ++at;
    }
    times.insert(at, milliseconds);
}
}
