#include "XErrors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// The call that failed then returns its failure (a null context, a window that is not made)
// and the program reports it as it would on Windows.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

namespace standin {

void survivingXErrors() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Looked up rather than linked: SDL loads Xlib itself, and only where there is X. The
    // library stays loaded, so SDL finds the same one, with this handler, behind its own.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) {
        return;
    }
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (setErrorHandler) {
        setErrorHandler(ignoreError);
    }
}

}  // namespace standin
