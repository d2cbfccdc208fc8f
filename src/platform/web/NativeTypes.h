// What the web backend keeps for a window (a canvas on the page) and for a GL context (a
// WebGL 2 context on that canvas).
#pragma once

#include "platform/standin/StandIn.h"

#include <emscripten/html5.h>

namespace standin {

struct NativeWindow {
    int canvas = 0;  // the page's number for it: its element is #vesko-canvas-<number>
    int width = 0;
    int height = 0;
    bool visible = false;
};

struct NativeContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    int canvas = 0;
    int restorations = 0;  // the times its canvas's context has come back that the program has seen
};

}  // namespace standin
