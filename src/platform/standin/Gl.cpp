// Pixel formats, buffer swaps and GL contexts (GDI and WGL), over the backend's GL contexts.
#include "platform/standin/Native.h"

namespace {

using namespace standin;

constexpr int kOnlyFormat = 1;

// Null when the handle is no device context, or is one with no window. Every function below
// refuses a DC for which this returns null.
Window* windowOf(HDC dcHandle) {
    auto* dc = find<DeviceContext>(dcHandle);
    return dc ? dc->window : nullptr;
}

// The one format the stand-in offers: RGBA, double-buffered, 16-bit depth, drawing to a window.
bool acceptable(const PIXELFORMATDESCRIPTOR& request) {
    // A request passes when it needs both window drawing and GL support, asks for at most 32
    // colour bits and 24 depth bits, and wants no stencil, accumulation or auxiliary buffers. For
    // example, 32 colour bits with 16 depth bits passes, while a single stencil bit fails.
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    return (request.dwFlags & needed) == needed && request.iPixelType == PFD_TYPE_RGBA &&
           request.cColorBits <= 32 && request.cDepthBits <= 24 && request.cStencilBits == 0 &&
           request.cAccumBits == 0 && request.cAuxBuffers == 0;
}

}  // namespace

int ChoosePixelFormat(HDC dcHandle, const PIXELFORMATDESCRIPTOR* request) {
    if (failing("ChoosePixelFormat") || !windowOf(dcHandle) || !request || !acceptable(*request)) {
        return 0;
    }
    return kOnlyFormat;
}

BOOL SetPixelFormat(HDC dcHandle, int format, const PIXELFORMATDESCRIPTOR* request) {
    Window* window = windowOf(dcHandle);
    if (failing("SetPixelFormat") || !window || format != kOnlyFormat || !request || !acceptable(*request)) {
        return FALSE;
    }
    if (window->pixelFormat != 0 && window->pixelFormat != format) {
        return FALSE;  // a window's pixel format is set once
    }
    window->pixelFormat = format;
    return TRUE;
}

BOOL SwapBuffers(HDC dcHandle) {
    Window* window = windowOf(dcHandle);
    if (!window) {
        return FALSE;
    }
    StandInState& s = state();
    // The hook is told the drawable size before the swap presents the frame. SwapBuffers never
    // consults failing(), so a test cannot make it fail.
    if (s.frameHook) {
        int width = 0;
        int height = 0;
        native::drawableSize(*window->native, width, height);
        s.frameHook(width, height);
    }
    native::swap(*window->native);
    return TRUE;
}

HGLRC wglCreateContext(HDC dcHandle) {
    Window* window = windowOf(dcHandle);
    // As on Windows, a context needs the window's pixel format to have been set first.
    if (failing("wglCreateContext") || !window || window->pixelFormat == 0) {
        return nullptr;
    }
    NativeContext* native = native::createContext(*window->native);
    if (!native) {
        return nullptr;
    }
    auto context = std::make_unique<GlContext>();
    context->native = native;
    // From here the registry owns the GlContext. When release drops it, the destructor below
    // deletes the backend's context.
    return reinterpret_cast<HGLRC>(add(std::move(context)));
}

BOOL wglDeleteContext(HGLRC handle) {
    auto* context = find<GlContext>(handle);
    if (failing("wglDeleteContext") || !context) {
        return FALSE;
    }
    // A context that is current is unbound before it goes, so the backend is never left current on
    // a deleted context.
    if (native::isCurrent(context->native)) {
        native::makeCurrent(nullptr, nullptr);
    }
    release(handle);
    return TRUE;
}

BOOL wglMakeCurrent(HDC dcHandle, HGLRC handle) {
    if (failing("wglMakeCurrent")) {
        return FALSE;
    }
    // A null context makes no context current whatever the DC, so wglMakeCurrent(nullptr, nullptr)
    // succeeds.
    if (!handle) {
        native::makeCurrent(nullptr, nullptr);
        return TRUE;
    }
    Window* window = windowOf(dcHandle);
    auto* context = find<GlContext>(handle);
    return window && context && native::makeCurrent(window->native, context->native) ? TRUE : FALSE;
}

namespace standin {

// Runs when release() drops the registered object, from wglDeleteContext or from closing the
// registry.
GlContext::~GlContext() { native::deleteContext(native); }

}  // namespace standin
