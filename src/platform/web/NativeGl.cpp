// GL contexts as WebGL 2 contexts, drawn through the fixedgl layer.
#include "ContextLoss.h"
#include "EventPump.h"
#include "NativeTypes.h"
#include "Page.h"
#include "platform/hooks.h"
#include "platform/standin/Native.h"
#include "platform/web/fixedgl/FixedGl.h"

#include <string>

namespace {

using standin::NativeContext;

bool currentLost() { return emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0; }

// GL without a current context does nothing; WebGL has no such thing. So a spare context on a
// hidden canvas is current whenever the program has none, and takes what the program draws
// then (nothing it keeps: GL state belongs to the context it was set in). The fixedgl layer
// keeps its objects and state for one context at a time: they are released in the outgoing
// context at every switch (forgotten, if the browser has emptied it), and made again in the new
// one at its first draw.
NativeContext& spareContext() {
    static NativeContext* spare = [] {
        // The first use of WebGL: from here on the layer neither makes nor draws anything in a
        // context the browser has taken away.
        fixedgl::setLostCheck(currentLost);
        int canvas = vesko_page_open_canvas(nullptr, 1, 1);
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        std::string selector = "#vesko-canvas-" + std::to_string(canvas);
        return new NativeContext{emscripten_webgl_create_context(selector.c_str(), &attributes), canvas};
    }();
    return *spare;
}

NativeContext* current = nullptr;

// True when what was made in the context is gone: it is lost, or has come back empty since the
// program last looked.
bool emptied(const NativeContext& context) {
    return emscripten_is_webgl_context_lost(context.handle) != 0 ||
           vesko_page_context_restorations(context.canvas) != context.restorations;
}

bool switchTo(NativeContext& context) {
    if (context.handle <= 0) {
        return false;  // no WebGL 2 in this browser
    }
    if (current == &context && emscripten_webgl_get_current_context() == context.handle) {
        return true;
    }
    if (current && emscripten_webgl_get_current_context() == current->handle) {
        // Objects of an emptied context are not there to delete: WebGL would say so on the console.
        if (emptied(*current)) {
            fixedgl::forgetContext();
        } else {
            fixedgl::releaseContext();
        }
    }
    current = nullptr;
    if (emscripten_webgl_make_context_current(context.handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    current = &context;
    return true;
}

}  // namespace

namespace standin {
namespace native {

NativeContext* createContext(NativeWindow& window) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // as the desktop's pixel format: no multisampling
    std::string selector = "#vesko-canvas-" + std::to_string(window.canvas);
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (handle <= 0) {
        return nullptr;
    }
    return new NativeContext{handle, window.canvas, vesko_page_context_restorations(window.canvas)};
}

void deleteContext(NativeContext* context) {
    if (!context) {
        return;
    }
    if (current == context) {
        switchTo(spareContext());
    }
    emscripten_webgl_destroy_context(context->handle);
    delete context;
}

bool makeCurrent(NativeWindow* window, NativeContext* context) {
    return switchTo(window && context ? *context : spareContext());
}

bool isCurrent(const NativeContext* context) { return context && current == context; }

// The canvas is the window's client area: the context draws at its size.
void drawableSize(const NativeWindow& window, int& width, int& height) {
    width = window.width;
    height = window.height;
}

void swap(NativeWindow&) {
    // The layer draws in runs: the frame's last one is drawn before the browser shows it.
    fixedgl::endFrame();
    web::frameSwapped();
}

}  // namespace native

namespace web {

bool takeRestoredContext() {
    if (!current || current == &spareContext()) {
        return false;  // the program has no context now: nothing of its own to make again
    }
    const int restorations = vesko_page_context_restorations(current->canvas);
    if (restorations == current->restorations || emscripten_is_webgl_context_lost(current->handle)) {
        return false;
    }
    current->restorations = restorations;
    fixedgl::forgetContext();
    return true;
}

}  // namespace web
}  // namespace standin
