// SDL's events reported to the stand-in, which turns them into window messages.
#include "Interrupts.h"
#include "Keys.h"
#include "NativeTypes.h"
#include "platform/standin/Native.h"

namespace {

using namespace standin;

HWND handleOf(Window* window) { return reinterpret_cast<HWND>(window); }

void reportWindowEvent(const SDL_WindowEvent& event, Window* window) {
    HWND handle = handleOf(window);
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: report::minimised(handle); break;
        case SDL_WINDOWEVENT_RESTORED: {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window->native->sdl, &width, &height);
            report::restored(handle, width, height);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED: report::resized(handle, event.data1, event.data2); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: report::focusGained(handle); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            report::focusLost(handle, (SDL_GetWindowFlags(window->native->sdl) & SDL_WINDOW_MINIMIZED) != 0);
            break;
        case SDL_WINDOWEVENT_CLOSE: report::closeAsked(handle); break;
        default: break;
    }
}

// SDL names no window for a key while it waits to confirm a focus change (under X it waits a
// fifth of a second after the window gains the focus): keys pressed then belong to the window
// the program gave the focus to, as on Windows, rather than to nobody (a null window).
void reportKey(const SDL_KeyboardEvent& key) {
    int virtualKey = virtualKeyFromSdl(key.keysym.sym);
    if (virtualKey == 0) {
        return;
    }
    HWND window = nullptr;
    if (key.windowID != 0) {
        window = handleOf(windowFromSdl(key.windowID));
        if (!window) {
            return;
        }
    }
    report::key(window, virtualKey, key.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_ALT) != 0, key.repeat != 0);
}

void reportSdlEvents() {
    // Ctrl+C or a termination request ends the show the orderly way, so the display mode is put
    // back and the sound stopped, with an exit code that says which signal it was.
    if (int signal = takeInterrupt()) {
        PostQuitMessage(interruptExitCode(signal));
    }
    if (!state().videoReady) {
        return;
    }
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            reportKey(event.key);
        } else if (event.type == SDL_WINDOWEVENT) {
            if (Window* window = windowFromSdl(event.window.windowID)) {
                reportWindowEvent(event.window, window);
            }
        }
        // SDL_QUIT is not read: signals come through takeInterrupt, and a closed window
        // through its own WM_CLOSE.
    }
}

}  // namespace

namespace standin {
namespace native {

void pumpEvents() { reportSdlEvents(); }

void queueRanEmpty() {}

}  // namespace native
}  // namespace standin
