// GL contexts as WebGL 2 contexts, drawn through the fixedgl layer.
#include "NativeTypes.h"
#include "Page.h"
#include "platform/hooks.h"
#include "platform/standin/Native.h"
#include "platform/web/fixedgl/FixedGl.h"

#include <string>

namespace {

// GL without a current context does nothing; WebGL has no such thing. So a spare context on a
// hidden canvas is current whenever the program has none, and takes what the program draws
// then (nothing it keeps: GL state belongs to the context it was set in). The fixedgl layer
// keeps its objects and state for one context at a time: they are released in the outgoing
// context at every switch, and made again in the new one at its first call.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE spareContext() {
    static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE spare = [] {
        int canvas = vesko_page_open_canvas(nullptr, 1, 1);
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        std::string selector = "#vesko-canvas-" + std::to_string(canvas);
        return emscripten_webgl_create_context(selector.c_str(), &attributes);
    }();
    return spare;
}

bool switchTo(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) {
    if (context <= 0) {
        return false;  // no WebGL 2 in this browser
    }
    if (emscripten_webgl_get_current_context() == context) {
        return true;
    }
    if (emscripten_webgl_get_current_context() != 0) {
        fixedgl::releaseContext();
    }
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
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
    return new NativeContext{handle};
}

void deleteContext(NativeContext* context) {
    if (!context) {
        return;
    }
    if (emscripten_webgl_get_current_context() == context->handle) {
        switchTo(spareContext());
    }
    emscripten_webgl_destroy_context(context->handle);
    delete context;
}

bool makeCurrent(NativeWindow* window, NativeContext* context) {
    return switchTo(window && context ? context->handle : spareContext());
}

bool isCurrent(const NativeContext* context) {
    return context && emscripten_webgl_get_current_context() == context->handle;
}

}  // namespace native
}  // namespace standin
