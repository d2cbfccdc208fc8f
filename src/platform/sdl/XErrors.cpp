#include "XErrors.h"

#include "NativeTypes.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The call that failed then returns its failure (a null context, a window that is not made)
// and the program reports it as it would on Windows.
int ignoreError(Display*, XErrorEvent*) { return 0; }

pid_t mainProcess = 0;
// SDL shows message boxes from a process it forks from this one, with its own connection; when
// that connection is lost, the box process says so here before it ends.
int boxLostDisplay[2] = {-1, -1};

[[noreturn]] void endForLostDisplay() {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: lost the connection to the X display %s; ending\n", program_invocation_short_name,
                 name ? name : "");
    _exit(1);
}

// Never returns: nothing may touch the connection again, not even exit()'s handlers.
int displayLost(Display*) {
    if (getpid() != mainProcess) {
        char byte = 1;
        ssize_t written = write(boxLostDisplay[1], &byte, 1);
        (void)written;
        _exit(1);
    }
    endForLostDisplay();
}

}  // namespace

namespace standin {

void survivingXErrors() {
    // Looked up rather than linked: SDL loads Xlib itself, and only where there is X. The
    // library stays loaded, so SDL finds the same one, with these handlers, behind its own.
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) {
        return;
    }
    mainProcess = getpid();
    if (boxLostDisplay[0] < 0 && pipe2(boxLostDisplay, O_CLOEXEC | O_NONBLOCK) != 0) {
        boxLostDisplay[0] = boxLostDisplay[1] = -1;
    }
    using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
    using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
    auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    auto setIOErrorHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setErrorHandler) {
        setErrorHandler(ignoreError);
    }
    if (setIOErrorHandler) {
        setIOErrorHandler(displayLost);
    }
}

void checkDisplay() {
    char byte = 0;
    if (boxLostDisplay[0] >= 0 && read(boxLostDisplay[0], &byte, 1) == 1) {
        endForLostDisplay();
    }
    // A round trip on the program's own connection: if that is gone, Xlib calls displayLost.
    if (state().videoReady) {
        SDL_PumpEvents();
    }
}

}  // namespace standin
